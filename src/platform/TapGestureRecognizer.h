#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QWidget;

namespace platform {

// Turns a press and release on a view (or on anything inside it), without the finger moving farther
// than a drag distance, into a tap. It only watches: the touches still go on to what lies under the
// view, so a drag that starts on it scrolls an enclosing list as usual. The recognizer is a child of
// the view and goes with it.
class TapGestureRecognizer : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(TapGestureRecognizer* recognizer)>;

    TapGestureRecognizer(QWidget* view, Action action);

    QWidget* view() const { return m_view; }
    // Where the last tap landed, in the view's coordinates.
    QPoint location() const { return m_location; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    QPointer<QWidget> m_view;
    Action m_action;
    bool m_pressed = false;
    QPoint m_pressPos;
    QPoint m_location;
};

} // namespace platform
