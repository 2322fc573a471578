/*
 * Shows a flat list of city names and reports the tapped one. The rows come from m_cityArray,
 * which the caller fills; the object is both data source and delegate of its own table, so the
 * table calls back here for counts, cells and taps. A tap runs in a fixed order: store the name,
 * leave the stack, then change the state. A listener on the state signal can therefore read
 * selectCityName at once.
 */
#include "pickers/MCSelectCityViewController.h"

#include "common/ComponentFactory.h"
#include "common/MCStringDefine.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"

#include <QLabel>

namespace {

const QString kCellId = QStringLiteral("CellId");
constexpr qreal kNavHeight = 64;

} // namespace

MCSelectCityViewController::MCSelectCityViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_selectCityState(MCStateDefault)
{
}

void MCSelectCityViewController::setSelectCityState(const QString& state)
{
    // Stored before the signal goes out, so a slot that reads the property sees the new state.
    m_selectCityState = state;
    emit selectCityStateChanged(m_selectCityState);
}

void MCSelectCityViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    titleString = QStringLiteral("请选择城市");
    rightImageString = QString();
}

void MCSelectCityViewController::setRightBarButtionItemEnabled()
{
    rightButton->setEnabled(true);
    leftButton->setEnabled(true);
}

void MCSelectCityViewController::setRightBarButtionItemHidden()
{
    rightButton->show();
    leftButton->show();
}

void MCSelectCityViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    const QSizeF screen = platform::Screen::main().bounds().size();
    // The table takes what is left below the 64 high bar: on a 667 high screen it starts at 64 and
    // is 603 high.
    tableView = ComponentFactory::tableViewWithFrame(
        QRectF(0, kNavHeight, screen.width(), screen.height() - kNavHeight), platform::TableView::Style::Plain, this,
        this, view());
    tableView->setShowsHorizontalScrollIndicator(false);
}

int MCSelectCityViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_cityArray.size());
}

platform::TableViewCell* MCSelectCityViewController::cellForRowAtIndexPath(platform::TableView* table,
                                                                           const platform::IndexPath& indexPath)
{
    platform::TableViewCell* cell = table->dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) {
        cell = new platform::TableViewCell(platform::TableViewCell::Style::Default, kCellId);
        cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    }
    // Set on every call, because a recycled cell still shows the text of its former row. The
    // selection style stays with the cell and needs setting only once.
    cell->textLabel()->setText(m_cityArray.value(indexPath.row));
    return cell;
}

void MCSelectCityViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_cityArray.size())
        return;
    // Must come before setSelectCityState below, whose listeners read the name.
    m_selectCityName = m_cityArray[indexPath.row];
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(false);
    // A popped screen is gone by the loop's next turn, so the report cannot wait for it; it still
    // goes out only once the list has left the stack.
    setSelectCityState(QStringLiteral("YES"));
}
