#pragma once

#include "platform/Window.h"
#include "support/QtPrinters.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

class QLineEdit;
class QTextEdit;

// Drives the app's key window as a user would: finds what shows, taps it, types into it, waits.
// Only visible widgets of the key window count (screens, presented screens and overlays); the
// topmost match comes first.
class TestDriver
{
public:
    // Without a window: the key window at the time of each call.
    TestDriver() = default;
    explicit TestDriver(platform::Window* window);

    // Back to a fresh platform: animations off, the app's fixed waits shortened to kDelayScale,
    // screen class "4.7", the build's bundle version.
    static void resetPlatform();
    static constexpr double kDelayScale = 0.1;

    // How much a slow run stretches the tests' waits (MINGCHENG_TEST_WAIT_SCALE, at least 1).
    static int waitScale();
    // The app's fixed waits in tests: kDelayScale, grown above a wait scale of 2 by half as much as
    // the waits, so a brief overlay stays long enough to be read on a slow run while every pause
    // still outlasts what it waits for.
    static double delayScale();

    platform::Window* window() const;

    // Exact text of a QLabel, QAbstractButton, QLineEdit (text or placeholder) or QTextEdit.
    QWidget* findText(const QString& text) const;
    QList<QWidget*> findAllText(const QString& text) const;
    QWidget* findTextContaining(const QString& part) const;
    // The dynamic property "tag".
    QWidget* findTag(int tag) const;

    template <class T>
    QList<T*> findAll() const
    {
        QList<T*> found;
        for (QWidget* w : visibleWidgets()) {
            if (auto* t = qobject_cast<T*>(w))
                found.append(t);
        }
        return found;
    }

    template <class T>
    T* find() const
    {
        const QList<T*> all = findAll<T>();
        return all.isEmpty() ? nullptr : all.first();
    }

    // Every visible widget of the window, topmost first.
    QList<QWidget*> visibleWidgets() const;

    // Press and release at the widget's centre (or `at`, in the widget's coordinates), through the
    // top-level window as the platform delivers a click: whatever lies there gets it, and focus,
    // grabs and event filters act as for a person. False when the widget is null or not showing.
    bool tap(QWidget* widget) const;
    bool tap(QWidget* widget, QPoint at) const;
    bool tapText(const QString& text) const;
    bool tapTag(int tag) const;
    // A quick double click at the widget's centre, the second click gapMs after the first as a
    // person's comes: what the first set going (a reply, a screen change) is handled in between,
    // and the second goes to whatever lies there then. Qt sees the second press as a double click.
    bool doubleTap(QWidget* widget, int gapMs = 80) const;
    // The same double click, the second click coming once `between` has returned (it runs the event
    // loop as it likes): the time stamps still say the clicks came 80 ms apart, so a test pins what
    // has happened between them.
    bool doubleTap(QWidget* widget, const std::function<void()>& between) const;

    // A finger put down on the widget's centre, moved by `by` in `steps` steps of `msPerStep`, and lifted.
    bool drag(QWidget* widget, QPoint by, int steps = 10, int msPerStep = 16) const;
    // The same gesture split in three, for tests that look between the steps; points in the window.
    void press(QPoint inWindow) const;
    void moveTo(QPoint fromInWindow, QPoint toInWindow, int steps = 10, int msPerStep = 16) const;
    void release(QPoint inWindow, int ms = 16) const;
    // Mouse-wheel notches over the widget's centre; positive turns away from the user.
    bool wheel(QWidget* widget, int notches) const;
    // The widget's centre (or `at`) in the window's coordinates.
    QPoint windowPoint(QWidget* widget, QPoint at = {}) const;

    // Clicks the field, moves to its end and types the text key by key.
    void type(QLineEdit* field, const QString& text) const;
    void type(QTextEdit* field, const QString& text) const;
    // Clicks the field, moves to its end and pastes the text from the clipboard.
    void paste(QLineEdit* field, const QString& text) const;
    void paste(QTextEdit* field, const QString& text) const;
    // Key presses go to whatever has keyboard focus in the window, as a keyboard's do.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void keys(const QString& text) const;

    // Spins the event loop until the condition holds; false on time-out.
    static bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
    // Runs pending events, including deferred deletes.
    static void processEvents();

    // With SCREENSHOTS=1, saves the window as <dir>/<name>.png ($SCREENSHOT_DIR, else ./screenshots)
    // and returns the path; otherwise does nothing and returns an empty text.
    QString screenshot(const QString& name) const;

private:
    // Clicks twice, running `between` in between; the time stamps say the clicks came gapMs apart.
    bool doubleTap(QWidget* widget, int gapMs, const std::function<void()>& between) const;
    bool clickIntoEnd(QWidget* field, Qt::Key endKey, Qt::KeyboardModifiers endModifiers) const;

    QPointer<platform::Window> m_window;
};
