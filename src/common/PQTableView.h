#pragma once

#include "platform/RefreshFooterView.h"
#include "platform/RefreshHeaderView.h"
#include "platform/TableView.h"

#include <QPointer>

#include <optional>

namespace platform {
class RefreshBaseView;
class RefreshViewDelegate;
} // namespace platform

// The list view of every paged list: a table view with an optional pull-down control that reloads
// the list and an optional pull-up control that loads the next page. The owning screen is the
// controls' delegate and does the requests: "id" 0 for a reload, "id" = rows held for the next page,
// "count" = its page size.
//
// A list never marks itself exhausted from what a reply holds. A screen that knows the last page
// came passes the error code 212 or 215 to isRefresh(), or switches the footer's more-pages off
// itself; switching it back on is the screen's too.
class PQTableView : public platform::TableView
{
    Q_OBJECT

public:
    explicit PQTableView(QWidget* parent = nullptr);
    explicit PQTableView(Style style, QWidget* parent = nullptr);
    ~PQTableView() override;

    // For each flag set: a new control (replacing the one held), with the delegate, attached to this
    // list. For each flag not set: the held control is detached, and stays held.
    void hasRefreshViewWithHeader(bool header, bool footer, platform::RefreshViewDelegate* delegate);

    // Ends the control's refreshing when the flag is set (a null control has none to end). The
    // error codes 212 and 215 mean no more pages: the footer stops offering to load.
    void isRefresh(bool flag, platform::RefreshBaseView* control, std::optional<int> errorCode = std::nullopt);

    // Detaches both held controls; they stay held.
    void freeRefreshView();

    platform::RefreshHeaderView* refreshView_header() const { return m_header; }
    platform::RefreshFooterView* refreshView_footer() const { return m_footer; }

private:
    QPointer<platform::RefreshHeaderView> m_header;
    QPointer<platform::RefreshFooterView> m_footer;
};
