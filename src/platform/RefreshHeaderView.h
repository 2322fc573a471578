#pragma once

#include "platform/RefreshBaseView.h"

#include <QDateTime>

namespace platform {

// The pull-down control above a list's content (or, horizontal, left of it) that reloads the list.
// Under its state text it shows "最后更新：…" with the time of its last refresh, kept in the user
// defaults so that it survives the control.
class RefreshHeaderView : public RefreshBaseView
{
    Q_OBJECT

public:
    explicit RefreshHeaderView(ScrollView* scrollView = nullptr, Qt::Orientation orientation = Qt::Vertical);

    // When the last refresh ended (invalid before the first).
    QDateTime lastUpdateTime() const;
    // "今天 HH:mm", "MM-dd HH:mm" within the year of `now`, else "yyyy-MM-dd HH:mm".
    static QString lastUpdateText(const QDateTime& time, const QDateTime& now);

    QLabel* lastUpdateTimeLabel() const { return secondaryLabel(); }

    static const char* const lastUpdateTimeKey;

protected:
    QRectF frameInContent() const override;
    qreal pulledDistance() const override;
    QMarginsF refreshingInset() const override;
    QPointF refreshingOffset() const override;
    QString textForState(State state) const override;
    void stateDidChange(State previous) override;
    bool atLeadingEdge() const override { return true; }

private:
    void showLastUpdateTime();
};

} // namespace platform
