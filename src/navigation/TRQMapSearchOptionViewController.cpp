#include "navigation/TRQMapSearchOptionViewController.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QLabel>

TRQMapSearchOptionViewController::TRQMapSearchOptionViewController(QObject* parent)
    : MCNavBaseViewController(parent)
{
}

void TRQMapSearchOptionViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("选择目的地");
}

void TRQMapSearchOptionViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    const QSizeF screen = platform::Screen::main().bounds().size();
    m_tableView = ComponentFactory::tableViewWithFrame(QRectF(0, 64, screen.width(), screen.height() - 64),
                                                       platform::TableView::Style::Plain, this, this, view());
}

int TRQMapSearchOptionViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_searchArray.size());
}

qreal TRQMapSearchOptionViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    return kRowHeight;
}

platform::TableViewCell* TRQMapSearchOptionViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                                 const platform::IndexPath& indexPath)
{
    auto* cell = new platform::TableViewCell(platform::TableViewCell::Style::Subtitle);
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    const platform::MapPoiInfo& place = m_searchArray.at(indexPath.row);
    cell->textLabel()->setFont(platform::Font::system(16));
    cell->textLabel()->setText(place.name);
    QString detail = place.address;
    const QString count = m_cheyuanArr.value(indexPath.row).toMap().value(QStringLiteral("businessNum")).toString();
    if (!count.isEmpty())
        detail += QStringLiteral("  在售%1辆").arg(count);
    cell->detailTextLabel()->setFont(platform::Font::system(13));
    cell->detailTextLabel()->setText(detail);
    return cell;
}
