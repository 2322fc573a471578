#pragma once

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWidget;

namespace platform {

// Decides for every press in the app whether it reaches a view, as a phone's touch delivery does:
// - while the app ignores interaction (Application::beginIgnoringInteractionEvents, a screen moving in
//   or out), a press reaches nothing;
// - a phone knows no double click: the second press of one reaches only the view that had the first,
//   so whatever came under the pointer in between (the screen the first tap pushed, what lay under the
//   popup it closed) gets nothing from it, and neither does a view whose last press is older.
//
// One filter on the application, installed by the first window.
class TouchFilter : public QObject
{
public:
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TouchFilter(QObject* parent);

    bool atWindow(QMouseEvent* event);
    bool atView(QWidget* view, QMouseEvent* event);

    // The view that had the latest press that began a click.
    QPointer<QWidget> m_firstPress;
    // The window has passed a press (or a double click) on that no view has had yet.
    bool m_pressToCome = false;
    bool m_doubleClickToCome = false;
    // A double click was refused: the moves and the release of its press go nowhere either.
    bool m_refusing = false;
};

} // namespace platform
