/*
 * Builds a bottom sheet around one non-scrolling table and serves as that table's data source and
 * delegate. The constructor sizes the sheet from the row count, so the list has to be complete
 * when it is made. Each row is styled by its distance from the end of the list, and a tap closes
 * the sheet before the row index goes to the delegate.
 */
#include "wallet/DownSheet.h"

#include "platform/Screen.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "platform/Window.h"
#include "wallet/DownSheetCell.h"
#include "wallet/DownSheetDelegate.h"

// Four rows give 4 * 55 + 20 = 240 points; the second argument is not read.
DownSheet::DownSheet(const QList<DownSheetModel>& list, qreal)
    : platform::BottomSheet(nullptr, int(list.size() * kRowHeight + 20))
    , listData(list)
{
    setBackdropColor(QColor(160, 160, 160, 102));
    view = new platform::TableView(platform::TableView::Style::Plain);
    view->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
    view->setScrollEnabled(false);
    view->setDataSource(this);
    view->setDelegate(this);
    platform::View::fillBackground(view, Qt::white);
    setContentView(view);
}

void DownSheet::setDelegate(DownSheetDelegate* delegate)
{
    m_delegate = delegate;
    // A delegate that is not a QObject leaves this null, and taps are then not reported.
    m_delegateObject = dynamic_cast<QObject*>(delegate);
}

void DownSheet::showInView(QWidget* host)
{
    show(host);
}

void DownSheet::tappedCancel()
{
    close();
}

platform::TableViewCell* DownSheet::cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    auto* cell = new DownSheetCell(platform::Screen::main().width());
    // With four rows, 0 and 1 are plain, 2 has orange text and 3 is filled; a single row is
    // filled.
    const int last = int(listData.size()) - 1;
    cell->setData(listData.value(indexPath.row).accountText(),
                  indexPath.row == last           ? DownSheetCell::Look::OrangeFill
                      : indexPath.row == last - 1 ? DownSheetCell::Look::OrangeText
                                                  : DownSheetCell::Look::Plain);
    return cell;
}

void DownSheet::didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath)
{
    // The sheet may outlive its screen: a delegate that went is not told.
    DownSheetDelegate* delegate = m_delegateObject ? m_delegate : nullptr;
    close();
    if (delegate)
        delegate->didSelectIndex(indexPath.row);
}
