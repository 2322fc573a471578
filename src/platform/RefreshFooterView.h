#pragma once

#include "platform/RefreshBaseView.h"

namespace platform {

// The pull-up control below a list's content (or, horizontal, right of it) that loads the next page.
// Its more-pages switch is on when created; while off the control stays normal, never asks to load and
// says "没有更多内容了".
class RefreshFooterView : public RefreshBaseView
{
    Q_OBJECT

public:
    explicit RefreshFooterView(ScrollView* scrollView = nullptr, Qt::Orientation orientation = Qt::Vertical);

    bool hasMorePages() const { return m_hasMorePages; }
    // Switching off while loading ends the loading.
    void setHasMorePages(bool hasMore);

protected:
    QRectF frameInContent() const override;
    qreal pulledDistance() const override;
    QMarginsF refreshingInset() const override;
    QPointF refreshingOffset() const override;
    QString textForState(State state) const override;
    bool canRefresh() const override { return m_hasMorePages; }
    bool atLeadingEdge() const override { return false; }

private:
    // Where the control starts along the scroll direction: after the content, or at the visible
    // area's far edge when the content is shorter.
    qreal leadingEdge() const;

    bool m_hasMorePages = true;
};

} // namespace platform
