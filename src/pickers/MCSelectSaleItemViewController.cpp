/*
 * Shows the caller's strings as a single-choice list and passes the tapped text back through
 * comeBackString. The table asks this object for its rows, and a tap writes the text and then pops
 * the screen. The signal goes out before the pop, so listeners are told while the list is still on
 * the stack.
 */
#include "pickers/MCSelectSaleItemViewController.h"

#include "common/ComponentFactory.h"
#include "platform/Font.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "platform/View.h"

namespace {

constexpr qreal kNavHeight = 64;
constexpr qreal kTabBarHeight = 49;
constexpr qreal kRowHeight = 50;

} // namespace

MCSelectSaleItemViewController::MCSelectSaleItemViewController(QObject* parent)
    : MCNavBaseViewController(parent)
    , m_comeBackString(kNothingChosen)
{
}

void MCSelectSaleItemViewController::setComeBackString(const QString& text)
{
    m_comeBackString = text;
    emit comeBackStringChanged(m_comeBackString);
}

void MCSelectSaleItemViewController::setButtonString()
{
    MCNavBaseViewController::setButtonString();
    // Reads the title at this moment, so the caller has to set it before this runs.
    titleString = title();
}

void MCSelectSaleItemViewController::viewDidLoad()
{
    MCNavBaseViewController::viewDidLoad();
    const QSizeF screen = platform::Screen::main().bounds().size();
    // Leaves room for the bars above and below: 667 - 64 - 49 gives a height of 554.
    tableView = ComponentFactory::tableViewWithFrame(
        QRectF(0, kNavHeight, screen.width(), screen.height() - kNavHeight - kTabBarHeight),
        platform::TableView::Style::Plain, this, this, view());
    tableView->setShowsHorizontalScrollIndicator(false);
    // An empty header, as high as nothing.
    auto* header = new platform::View;
    header->resize(int(screen.width()), 0);
    tableView->setTableHeaderView(header);
}

int MCSelectSaleItemViewController::numberOfRowsInSection(platform::TableView*, int)
{
    return int(m_nameArray.size());
}

platform::TableViewCell* MCSelectSaleItemViewController::cellForRowAtIndexPath(platform::TableView*,
                                                                               const platform::IndexPath& indexPath)
{
    // Built anew for each row rather than dequeued. The label is added to the content view on
    // every call, so a reused cell would pile up labels.
    auto* cell = new platform::TableViewCell;
    cell->setSelectionStyle(platform::TableViewCell::SelectionStyle::None);
    ComponentFactory::labelWithFrame(QRectF(17, 0, platform::Screen::main().width(), kRowHeight), Qt::black,
                                     Qt::AlignLeft, platform::Font::system(15), m_nameArray.value(indexPath.row),
                                     cell->contentView());
    return cell;
}

qreal MCSelectSaleItemViewController::heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&)
{
    // The same constant as the label's height, so the text area fills the row exactly.
    return kRowHeight;
}

void MCSelectSaleItemViewController::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_nameArray.size())
        return;
    // Written before the pop; the range check above keeps the index valid.
    setComeBackString(m_nameArray[indexPath.row]);
    if (platform::NavigationController* nav = navigationController())
        nav->popViewControllerAnimated(true);
}
