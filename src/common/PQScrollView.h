#pragma once

#include "platform/RefreshFooterView.h"
#include "platform/RefreshHeaderView.h"
#include "platform/ScrollView.h"

#include <QPointer>

namespace platform {
class RefreshViewDelegate;
}

// The scroll-view twin of PQTableView, with four pull-to-refresh controls: the pull-down header and
// pull-up footer, and their sideways forms at the left edge (reload) and right edge (load more).
class PQScrollView : public platform::ScrollView
{
    Q_OBJECT

public:
    explicit PQScrollView(QWidget* parent = nullptr);
    ~PQScrollView() override;

    // Each flag set makes a new control of that edge with the delegate; each flag not set detaches
    // the held one, which stays held.
    void hasRefreshViewWithHeader(bool header, bool footer, platform::RefreshViewDelegate* delegate);
    void hasRefreshViewWithLefter(bool lefter, bool righter, platform::RefreshViewDelegate* delegate);
    void hasRefreshViewWithHeader(bool header, bool footer, bool lefter, bool righter,
                                  platform::RefreshViewDelegate* delegate);

    // Detaches all four held controls; they stay held.
    void freeRefreshView();

    platform::RefreshHeaderView* refreshView_header() const { return m_header; }
    platform::RefreshFooterView* refreshView_footer() const { return m_footer; }
    platform::RefreshHeaderView* refreshView_lefter() const { return m_lefter; }
    platform::RefreshFooterView* refreshView_righter() const { return m_righter; }

private:
    QPointer<platform::RefreshHeaderView> m_header;
    QPointer<platform::RefreshFooterView> m_footer;
    QPointer<platform::RefreshHeaderView> m_lefter;
    QPointer<platform::RefreshFooterView> m_righter;
};
