/*
 * Builds the rows and the table that the car-type pickers share. A picker makes its list with
 * createListTable or a table of its own, then answers each cell request with dequeueWithName,
 * which recycles a row or creates one and puts the name on it.
 */
#include "pickers/MCPickerRowCell.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"

namespace {

const QString kRowIdentifier = QStringLiteral("TRQLeftTableViewCell");
constexpr qreal kNavHeight = 64;

} // namespace

MCPickerRowCell::MCPickerRowCell(const QString& reuseIdentifier, qreal width)
    : platform::TableViewCell(Style::Default, reuseIdentifier)
{
    setSelectionStyle(SelectionStyle::None);
    m_nameLabel = ComponentFactory::labelWithFrame(QRectF(17, 0, width - 10, kHeight), Qt::black, {},
                                                   platform::Font::system(14), QString(), contentView());
    // The row is exactly 44 high, so the line takes its last point.
    platform::View* line = ComponentFactory::viewWithFrame(QRectF(12, kHeight - 1, width - 24, 1), contentView());
    line->setBackgroundColor(QColor(238, 239, 244));
}

void MCPickerRowCell::setName(const QString& name)
{
    m_nameLabel->setText(name);
}

MCPickerRowCell* MCPickerRowCell::dequeueWithName(platform::TableView* tableView, const QString& name)
{
    // The same identifier is used for the lookup and for new rows; if the two differed,
    // scrolled-off rows would not be found again.
    auto* cell = tableView->dequeueReusableCell<MCPickerRowCell>(kRowIdentifier);
    if (!cell)
        cell = new MCPickerRowCell(kRowIdentifier, platform::Screen::main().width());
    // Set on both paths, so a recycled row does not keep its former name.
    cell->setName(name);
    return cell;
}

platform::TableView* MCPickerRowCell::createListTable(platform::TableViewDataSource* dataSource,
                                                      platform::TableViewDelegate* delegate, QWidget* superView)
{
    const QSizeF screen = platform::Screen::main().bounds().size();
    // The factory takes the delegate before the data source, the reverse of this method's own
    // parameters. On a screen 667 high the table is 667 - 64 = 603 high and ends at the bottom
    // edge.
    platform::TableView* table = ComponentFactory::tableViewWithFrame(
        QRectF(0, kNavHeight, screen.width(), screen.height() - kNavHeight), platform::TableView::Style::Plain,
        delegate, dataSource, superView);
    table->setShowsHorizontalScrollIndicator(false);
    // Each row draws its own line, so the table's separators would double it.
    table->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    return table;
}
