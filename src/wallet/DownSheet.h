#pragma once

#include "platform/BottomSheet.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "wallet/DownSheetModel.h"

#include <QList>
#include <QPointer>

class DownSheetDelegate;

namespace platform {
class TableView;
}

// The withdrawal screen's account list sliding up from the bottom, 55 points a row. A tap on a
// row or on the backdrop closes it; a row's tap then tells the delegate its index.
class DownSheet : public platform::BottomSheet, public platform::TableViewDataSource, public platform::TableViewDelegate
{
    Q_OBJECT

public:
    static constexpr qreal kRowHeight = 55;

    // The height the list gets follows the rows; the argument is there for callers that pass one.
    DownSheet(const QList<DownSheetModel>& list, qreal height);

    // Not owned; a QObject (the screen), forgotten when it goes.
    void setDelegate(DownSheetDelegate* delegate);
    // Over the screen's view, or the window's when none is given.
    void showInView(QWidget* view);
    void tappedCancel();

    platform::TableView* listView() const { return view; }

    int numberOfRowsInSection(platform::TableView*, int) override { return int(listData.size()); }
    platform::TableViewCell* cellForRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(platform::TableView*, const platform::IndexPath&) override { return kRowHeight; }
    void didSelectRowAtIndexPath(platform::TableView*, const platform::IndexPath& indexPath) override;

private:
    platform::TableView* view = nullptr;
    QList<DownSheetModel> listData;
    DownSheetDelegate* m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
};
