#pragma once

#include <QMarginsF>
#include <QPointer>
#include <QWidget>

class QLabel;
class QTimer;

namespace platform {

class RefreshViewDelegate;
class ScrollView;

// A pull-to-refresh control attached to a scroll view: it sits just outside one edge of the content,
// follows the view's offset and size, and turns "pulling" once the content is pulled past it by its
// own thickness; letting go then starts refreshing, which keeps the control in view (through the
// content inset) until endRefreshing(). Vertical controls sit above (header) or below (footer) the
// content and are 65 high; horizontal ones sit left (header) or right (footer) and are 64 wide.
//
// The control lives inside the scroll view. free() detaches it (it stops following and hides);
// destroying the scroll view detaches its controls first.
class RefreshBaseView : public QWidget
{
    Q_OBJECT

public:
    enum class State { Normal, Pulling, Refreshing };

    static constexpr qreal verticalThickness = 65;
    static constexpr qreal horizontalThickness = 64;

    ~RefreshBaseView() override;

    Qt::Orientation orientation() const { return m_orientation; }
    qreal thickness() const;

    void setDelegate(RefreshViewDelegate* delegate) { m_delegate = delegate; }
    RefreshViewDelegate* delegate() const { return m_delegate; }

    // Attaches to a scroll view (detaching from any earlier one).
    void setScrollView(ScrollView* scrollView);
    ScrollView* scrollView() const { return m_scrollView; }

    State state() const { return m_state; }
    bool isRefreshing() const { return m_state == State::Refreshing; }

    // Scrolls the control into view and tells the delegate, as a pull does.
    void beginRefreshing();
    // Back to the normal state; gives the held room back to the content.
    void endRefreshing();
    // Detaches from the scroll view. Safe to call again.
    void free();

    QLabel* statusLabel() const { return m_statusLabel; }

signals:
    void stateChanged(platform::RefreshBaseView::State state);

protected:
    // Subclasses attach to the scroll view at the end of their own construction.
    explicit RefreshBaseView(Qt::Orientation orientation);

    // Where the control sits in content coordinates.
    virtual QRectF frameInContent() const = 0;
    // How far the content is pulled past the control's edge, in points (negative when not).
    virtual qreal pulledDistance() const = 0;
    // The inset that keeps the control in view while refreshing.
    virtual QMarginsF refreshingInset() const = 0;
    // The offset that shows the control, for beginRefreshing().
    virtual QPointF refreshingOffset() const = 0;
    // The status text for a state, and whether a pull may start refreshing at all.
    virtual QString textForState(State state) const = 0;
    virtual bool canRefresh() const { return true; }
    // Called on every change of state (after the texts are updated).
    virtual void stateDidChange(State /*previous*/) {}
    // A header sits before the content (above or left), a footer after it.
    virtual bool atLeadingEdge() const = 0;

    // Normal and pulling only; refreshing goes through beginRefreshing() or a pull.
    void setState(State state);
    void refreshTexts();
    // A second line under the status text.
    void addSecondaryLabel();
    QLabel* secondaryLabel() const { return m_secondaryLabel; }
    // The room the control holds while refreshing, already part of the scroll view's inset.
    QMarginsF heldInset() const { return m_heldInset; }

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void detach();
    void follow();
    void startRefreshing(bool scrollIntoView);
    void changeState(State state);
    void layoutLabels();

    Qt::Orientation m_orientation;
    QPointer<ScrollView> m_scrollView;
    RefreshViewDelegate* m_delegate = nullptr;
    State m_state = State::Normal;
    QMarginsF m_heldInset;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_secondaryLabel = nullptr;
    QTimer* m_spinTimer = nullptr;
    int m_spinStep = 0;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace platform
