/*
 * Drives a window as a person would: finds visible widgets by text or tag, then sends mouse, wheel
 * and key events to the native window and lets the event loop handle them. Searches go from the
 * topmost widget down, and taps scroll their target into view before its point is worked out.
 * Typing depends on keyboard focus, so the field helpers activate the window and tap the field
 * before any key is sent. Waits run the event loop and are stretched by a factor from the
 * environment.
 */
#include "support/TestDriver.h"

#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/Delay.h"
#include "platform/Screen.h"
#include "platform/ScrollView.h"
#include "support/WheelTurn.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>

namespace {

// Qt paints later siblings over earlier ones, so children are walked backwards and a parent is
// added after them. A widget with children A and B, B on top, gives B, A, widget; the first match
// of a search is thus the topmost and innermost.
void collectVisible(QWidget* widget, QList<QWidget*>& out)
{
    const QObjectList kids = widget->children();
    for (auto it = kids.crbegin(); it != kids.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        if (child && !child->isWindow() && child->isVisible())
            collectVisible(child, out);
    }
    out.append(widget);
}

// Fields give their placeholder too, so an empty field can be found by its hint.
QStringList textsOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return {label->text()};
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return {button->text()};
    if (auto* field = qobject_cast<QLineEdit*>(widget))
        return {field->text(), field->placeholderText()};
    if (auto* editor = qobject_cast<QTextEdit*>(widget))
        return {editor->toPlainText(), editor->placeholderText()};
    return {};
}

// Case is dropped, a and A both giving Key_A. Other characters get Key_unknown, which still types
// because the event carries the character as its text.
Qt::Key keyFor(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return Qt::Key(Qt::Key_0 + (c.unicode() - '0'));
    const QChar upper = c.toUpper();
    if (upper >= QLatin1Char('A') && upper <= QLatin1Char('Z'))
        return Qt::Key(Qt::Key_A + (upper.unicode() - 'A'));
    if (c == QLatin1Char(' '))
        return Qt::Key_Space;
    return Qt::Key_unknown;
}

// Typing needs keyboard focus, which only an active window gives.
void activate(QWidget* top)
{
    if (QApplication::activeWindow() == top)
        return;
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top, 1000))
        qWarning("The window did not become active; typing may miss the field");
}

// Keys go to the window that has the keyboard, as they do from a keyboard.
QWindow* keyboardWindow(QWidget* top)
{
    // A window that already has the focus is kept, even if it is not top, so keys can reach a
    // dialog. The result is null when activation fails.
    if (top && !QGuiApplication::focusWindow())
        activate(top);
    return QGuiApplication::focusWindow();
}

QWindow* handleOf(QWidget* widget)
{
    QWidget* top = widget->window();
    return top->windowHandle();
}

// A finger scrolls what lies outside the visible part of a scrolling area into view before it taps.
void scrollIntoView(QWidget* widget)
{
    // Goes from the innermost scroller outwards, so nested ones each bring the widget into their
    // own view.
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p)) {
            area->ensureWidgetVisible(widget, 0, 0);
        } else if (auto* scroll = qobject_cast<platform::ScrollView*>(p)) {
            const QRect inContent(widget->mapTo(scroll->contentView(), QPoint(0, 0)), widget->size());
            const QRectF visible(scroll->contentOffset(), scroll->boundsSize());
            // A widget whose centre already shows is left where it is, since the centre is where a
            // plain tap lands.
            if (!visible.contains(QRectF(inContent).center()))
                scroll->scrollRectToVisible(inContent, false);
        }
    }
}

} // namespace

TestDriver::TestDriver(platform::Window* window)
    : m_window(window)
{
}

// Puts back the process-wide platform settings that one test could leave changed for the next.
void TestDriver::resetPlatform()
{
    platform::Animation::setEnabled(false);
    platform::Delay::setScale(delayScale());
    platform::Screen::setScreenClass(QStringLiteral("4.7"));
    platform::Application::setBundleShortVersion(QString());
}

platform::Window* TestDriver::window() const
{
    // Looked up at each call, so a driver without a window of its own follows the key window as it
    // changes.
    return m_window ? m_window.data() : platform::Window::key();
}

QList<QWidget*> TestDriver::visibleWidgets() const
{
    QList<QWidget*> out;
    platform::Window* w = window();
    if (w && w->isVisible())
        collectVisible(w, out);
    return out;
}

QList<QWidget*> TestDriver::findAllText(const QString& text) const
{
    QList<QWidget*> found;
    for (QWidget* w : visibleWidgets()) {
        // Matches a whole text exactly, case included; findTextContaining takes a part.
        if (textsOf(w).contains(text))
            found.append(w);
    }
    return found;
}

QWidget* TestDriver::findText(const QString& text) const
{
    const QList<QWidget*> all = findAllText(text);
    return all.isEmpty() ? nullptr : all.first();
}

QWidget* TestDriver::findTextContaining(const QString& part) const
{
    for (QWidget* w : visibleWidgets()) {
        for (const QString& text : textsOf(w)) {
            if (!text.isEmpty() && text.contains(part))
                return w;
        }
    }
    return nullptr;
}

QWidget* TestDriver::findTag(int tag) const
{
    for (QWidget* w : visibleWidgets()) {
        const QVariant value = w->property("tag");
        // A widget without the property gives an invalid value, which toInt would turn into 0; the
        // check keeps it from matching tag 0.
        if (value.isValid() && value.toInt() == tag)
            return w;
    }
    return nullptr;
}

QPoint TestDriver::windowPoint(QWidget* widget, QPoint at) const
{
    // A null point stands for the centre, so (0, 0) cannot be used to name the top left corner.
    const QPoint local = at.isNull() ? widget->rect().center() : at;
    return widget->mapTo(widget->window(), local);
}

bool TestDriver::tap(QWidget* widget) const
{
    return tap(widget, QPoint());
}

bool TestDriver::tap(QWidget* widget, QPoint at) const
{
    if (!widget || !widget->isVisible())
        return false;
    // Must come before windowPoint, because scrolling moves the widget within the window.
    scrollIntoView(widget);
    QWindow* handle = handleOf(widget);
    if (!handle)
        return false;
    // The click goes to the window at a point, so whatever covers the widget there receives it.
    // The true returned below means the click was sent, not that the widget took it.
    QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, windowPoint(widget, at));
    processEvents();
    return true;
}

bool TestDriver::doubleTap(QWidget* widget, int gapMs) const
{
    return doubleTap(widget, gapMs, [gapMs] {
        const QDeadlineTimer gap(gapMs, Qt::PreciseTimer);
        // The gap passes in the event loop, so timers and replies run between the taps.
        waitUntil([&] { return gap.hasExpired(); }, gapMs + 1000);
    });
}

bool TestDriver::doubleTap(QWidget* widget, const std::function<void()>& between) const
{
    // Here 80 is only the gap in the time stamps; the real time between the taps is whatever
    // between takes.
    return doubleTap(widget, 80, between);
}

bool TestDriver::doubleTap(QWidget* widget, int gapMs, const std::function<void()>& between) const
{
    if (!widget || !widget->isVisible())
        return false;
    scrollIntoView(widget);
    // The first click or between may close the window, which clears this pointer and makes the
    // second click do nothing.
    const QPointer<QWindow> handle = handleOf(widget);
    if (!handle)
        return false;
    const QPoint at = windowPoint(widget);
    const QPointF global = handle->mapToGlobal(QPointF(at));
    // The platform tells a double click by the presses' time stamps; QTest's clock keeps them apart
    // for its own clicks, so these run on it too.
    int& clock = QTest::lastMouseTimestamp;
    const auto click = [&] {
        if (!handle)
            return;
        qt_handleMouseEvent(handle, at, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {}, ++clock);
        qt_handleMouseEvent(handle, at, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {}, ++clock);
    };
    click();
    between();
    // Only the stamps move on, without waiting. With a gap of 80 and the clock at 100, the presses
    // are stamped 101 and 183.
    clock += gapMs;
    click();
    // Moves the clock past the double click interval, so the next click is not paired with this
    // one.
    clock += QTest::mouseDoubleClickInterval;
    processEvents();
    return true;
}

bool TestDriver::tapText(const QString& text) const
{
    return tap(findText(text));
}

bool TestDriver::tapTag(int tag) const
{
    return tap(findTag(tag));
}

bool TestDriver::drag(QWidget* widget, QPoint by, int steps, int msPerStep) const
{
    if (!widget || !widget->isVisible())
        return false;
    // Unlike tap, this does not scroll the widget into view. The start point is fixed once, so the
    // path stays put even if the widget moves under it.
    const QPoint from = windowPoint(widget);
    press(from);
    moveTo(from, from + by, steps, msPerStep);
    release(from + by, msPerStep);
    return true;
}

void TestDriver::press(QPoint inWindow) const
{
    if (platform::Window* w = window(); w && w->windowHandle())
        QTest::mousePress(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
}

void TestDriver::moveTo(QPoint fromInWindow, QPoint toInWindow, int steps, int msPerStep) const
{
    platform::Window* w = window();
    if (!w || !w->windowHandle())
        return;
    // Starts at 1 because the press was already at the start point. A move of 100 in 4 steps stops
    // at 25, 50, 75 and 100, so the last step lands on the end point.
    for (int i = 1; i <= steps; ++i)
        QTest::mouseMove(w->windowHandle(), fromInWindow + (toInWindow - fromInWindow) * i / steps, msPerStep);
}

void TestDriver::release(QPoint inWindow, int ms) const
{
    if (platform::Window* w = window(); w && w->windowHandle())
        QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow, ms);
    processEvents();
}

bool TestDriver::wheel(QWidget* widget, int notches) const
{
    if (!widget || !widget->isVisible())
        return false;
    QWindow* handle = handleOf(widget);
    if (!handle)
        return false;
    WheelTurn::turn(handle, windowPoint(widget), notches);
    processEvents();
    return true;
}

void TestDriver::key(Qt::Key key, Qt::KeyboardModifiers modifiers) const
{
    if (QWindow* target = keyboardWindow(window()))
        QTest::keyClick(target, key, modifiers);
    processEvents();
}

void TestDriver::keys(const QString& text) const
{
    // A key may close its window, so the pointer is checked before each press and each release;
    // the rest of the text is then dropped.
    QPointer<QWindow> target = keyboardWindow(window());
    // One key press per character, CJK included (QTest's key clicks keep Latin-1 only).
    for (const QChar c : text) {
        if (!target)
            return;
        QTest::sendKeyEvent(QTest::Press, target, keyFor(c), QString(c), Qt::NoModifier);
        if (!target)
            return;
        QTest::sendKeyEvent(QTest::Release, target, keyFor(c), QString(c), Qt::NoModifier);
    }
    processEvents();
}

bool TestDriver::clickIntoEnd(QWidget* field, Qt::Key endKey, Qt::KeyboardModifiers endModifiers) const
{
    if (!field)
        return false;
    // Activated before the tap, so that the tap can give the field keyboard focus.
    activate(field->window());
    if (!tap(field))
        return false;
    // The end key makes later text go after what the field holds, wherever the tap put the cursor.
    // The callers pass Ctrl+End for a QTextEdit, as End alone stops at the end of a line.
    if (QWindow* target = QGuiApplication::focusWindow())
        QTest::keyClick(target, endKey, endModifiers);
    return true;
}

void TestDriver::type(QLineEdit* field, const QString& text) const
{
    if (clickIntoEnd(field, Qt::Key_End, Qt::NoModifier))
        keys(text);
}

void TestDriver::type(QTextEdit* field, const QString& text) const
{
    if (clickIntoEnd(field, Qt::Key_End, Qt::ControlModifier))
        keys(text);
}

void TestDriver::paste(QLineEdit* field, const QString& text) const
{
    // The text goes through the real clipboard and stays there afterwards.
    QGuiApplication::clipboard()->setText(text);
    if (clickIntoEnd(field, Qt::Key_End, Qt::NoModifier))
        key(Qt::Key_V, Qt::ControlModifier);
    processEvents();
}

void TestDriver::paste(QTextEdit* field, const QString& text) const
{
    QGuiApplication::clipboard()->setText(text);
    if (clickIntoEnd(field, Qt::Key_End, Qt::ControlModifier))
        key(Qt::Key_V, Qt::ControlModifier);
    processEvents();
}

bool TestDriver::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto holds = [&] {
        // Pending deletions are carried out first, so a condition that waits for an object to go
        // can come true.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return condition();
    };
    // A condition that holds already returns without running the event loop.
    if (holds())
        return true;
    // Sleeps in the event loop, so a reply is handled the moment it arrives; the tick wakes it for
    // conditions that change without an event of their own.
    QTimer tick;
    tick.start(5);
    // The limit is scaled: 1000 ms at a scale of 3 waits up to 3000 ms.
    const QDeadlineTimer deadline(qint64(timeoutMs) * waitScale(), Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (holds())
            return true;
    }
    // One last look, for a condition that came true as the time ran out.
    return holds();
}

int TestDriver::waitScale()
{
    // A slow machine (the sanitizer pass, a small CI runner) stretches every wait by one factor, so
    // a bound that is ample on a desk does not fail there.
    static const int scale = std::max(1, qEnvironmentVariableIntValue("MINGCHENG_TEST_WAIT_SCALE"));
    // Read once per process. An unset, unreadable or negative value counts as 1, so waits are
    // never shortened.
    return scale;
}

double TestDriver::delayScale()
{
    // Delays stretch half as much as waits: scales 1 and 2 leave kDelayScale as it is, 4 doubles
    // it.
    return kDelayScale * std::max(1.0, waitScale() / 2.0);
}

void TestDriver::processEvents()
{
    QCoreApplication::processEvents();
    // processEvents may leave deleteLater objects alive, so they are deleted here; the second pass
    // handles what the deletions posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString TestDriver::screenshot(const QString& name) const
{
    platform::Window* w = window();
    // Pictures are taken only when SCREENSHOTS is exactly 1; otherwise, or without a window, the
    // path is empty.
    if (qgetenv("SCREENSHOTS") != "1" || !w)
        return {};
    QString dir = qEnvironmentVariable("SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QDir::current().filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    // An empty path also tells that saving failed.
    return w->grab().save(path) ? path : QString();
}
