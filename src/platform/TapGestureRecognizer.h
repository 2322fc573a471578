#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>

class QWidget;

namespace platform {

// Turns a press and release on a view, without the finger moving off it, into a tap. Attached to
// one view, which then takes the presses that land on it (labels and pictures inside it included),
// like a button does. The recognizer is a child of the view and goes with it.
class TapGestureRecognizer : public QObject
{
    Q_OBJECT

public:
    using Action = std::function<void(TapGestureRecognizer* recognizer)>;

    TapGestureRecognizer(QWidget* view, Action action);

    QWidget* view() const { return m_view; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    QPointer<QWidget> m_view;
    Action m_action;
    bool m_pressed = false;
    QPoint m_pressPos;
};

} // namespace platform
