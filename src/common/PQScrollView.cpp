/*
 * Turns the flags of a call into calls on RefreshControls, one for each held control, with the
 * axis that control pulls along.
 */
#include "common/PQScrollView.h"

#include "common/RefreshControls.h"

PQScrollView::PQScrollView(QWidget* parent)
    : platform::ScrollView(parent)
{
}

PQScrollView::~PQScrollView()
{
    // Runs before the base class is torn down, so the controls are detached while the scroll view
    // is still whole.
    freeRefreshView();
}

void PQScrollView::hasRefreshViewWithHeader(bool header, bool footer, platform::RefreshViewDelegate* delegate)
{
    RefreshControls::set(m_header, header, this, delegate, Qt::Vertical);
    RefreshControls::set(m_footer, footer, this, delegate, Qt::Vertical);
}

void PQScrollView::hasRefreshViewWithLefter(bool lefter, bool righter, platform::RefreshViewDelegate* delegate)
{
    RefreshControls::set(m_lefter, lefter, this, delegate, Qt::Horizontal);
    RefreshControls::set(m_righter, righter, this, delegate, Qt::Horizontal);
}

void PQScrollView::hasRefreshViewWithHeader(bool header, bool footer, bool lefter, bool righter,
                                            platform::RefreshViewDelegate* delegate)
{
    // Both pairs are passed on, so the flags true, false, false, false also detach a held footer,
    // lefter and righter.
    hasRefreshViewWithHeader(header, footer, delegate);
    hasRefreshViewWithLefter(lefter, righter, delegate);
}

void PQScrollView::freeRefreshView()
{
    RefreshControls::free(m_header);
    RefreshControls::free(m_footer);
    RefreshControls::free(m_lefter);
    RefreshControls::free(m_righter);
}
