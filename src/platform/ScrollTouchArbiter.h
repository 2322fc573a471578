#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>

class QMouseEvent;
class QWidget;

namespace platform {

class ScrollView;

// Settles who owns a touch that starts on a control inside a ScrollView, as a phone does: the press
// goes to the control (it highlights, a tap still clicks it, a field still gets focus), but once the
// finger moves past the drag distance the way the view or an enclosing one scrolls, the control's
// touch ends away from it, without a tap, and the rest of the gesture scrolls the view. Widgets that
// keep their own drags (ScrollView::keepsOwnDrags) keep the whole touch.
//
// One filter on the application, installed by the first scroll view.
class ScrollTouchArbiter : public QObject
{
public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScrollTouchArbiter(QObject* parent);

    void pressed(QWidget* receiver, const QMouseEvent* event);
    bool moved(QMouseEvent* event);
    bool released(QMouseEvent* event);
    void takeOver(QMouseEvent* event);
    void cancelControl(const QMouseEvent* event);
    void reset();

    QPointer<QWidget> m_control;
    QPointer<ScrollView> m_view;
    QPointF m_pressGlobal;
    quint64 m_pressTime = 0;
    bool m_takenOver = false;
    bool m_cancelling = false;
};

} // namespace platform
