/*
 * Hands the list's two controls to RefreshControls and turns the end of a load into calls on them.
 */
#include "common/PQTableView.h"

#include "common/RefreshControls.h"

PQTableView::PQTableView(QWidget* parent)
    : PQTableView(Style::Plain, parent)
{
}

PQTableView::PQTableView(Style style, QWidget* parent)
    : platform::TableView(style, parent)
{
}

PQTableView::~PQTableView()
{
    freeRefreshView();
}

void PQTableView::hasRefreshViewWithHeader(bool header, bool footer, platform::RefreshViewDelegate* delegate)
{
    RefreshControls::set(m_header, header, this, delegate, Qt::Vertical);
    RefreshControls::set(m_footer, footer, this, delegate, Qt::Vertical);
}

void PQTableView::isRefresh(bool flag, platform::RefreshBaseView* control, std::optional<int> errorCode)
{
    if (flag && control)
        control->endRefreshing();
    // Tested apart from the flag and the control: isRefresh(false, nullptr, 212) still ends the
    // paging. A missing or different code leaves the footer as it is.
    if (errorCode && (*errorCode == 212 || *errorCode == 215) && m_footer)
        m_footer->setHasMorePages(false);
}

void PQTableView::freeRefreshView()
{
    RefreshControls::free(m_header);
    RefreshControls::free(m_footer);
}
