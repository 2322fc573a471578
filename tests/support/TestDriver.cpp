#include "support/TestDriver.h"

#include "platform/Animation.h"
#include "platform/Application.h"
#include "platform/Delay.h"
#include "platform/Screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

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

void sendKeys(QWidget* target, const QString& text)
{
    // One key press per character, CJK included (QTest's key clicks keep Latin-1 only).
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, keyFor(c), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, keyFor(c), Qt::NoModifier, QString(c));
        QApplication::sendEvent(target, &release);
    }
}

// Typing needs keyboard focus, which only an active window gives.
void activate(QWidget* widget)
{
    QWidget* top = widget->window();
    if (QApplication::activeWindow() == top)
        return;
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top, 1000))
        qWarning("The window did not become active; typing may miss the field");
}

void sendMouse(QWidget* target, QEvent::Type type, QPoint local)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

TestDriver::TestDriver(platform::Window* window)
    : m_window(window)
{
}

void TestDriver::resetPlatform()
{
    platform::Animation::setEnabled(false);
    platform::Delay::setScale(delayScale());
    platform::Screen::setScreenClass(QStringLiteral("4.7"));
    platform::Application::setBundleShortVersion(QString());
}

platform::Window* TestDriver::window() const
{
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
        if (value.isValid() && value.toInt() == tag)
            return w;
    }
    return nullptr;
}

QWidget* TestDriver::hitTarget(QWidget* widget, QPoint* localPos) const
{
    QWidget* top = widget->window();
    const QPoint inTop = widget->mapTo(top, widget->rect().center());
    QWidget* target = top->childAt(inTop);
    if (!target)
        target = top;
    *localPos = target->mapFrom(top, inTop);
    return target;
}

bool TestDriver::tap(QWidget* widget) const
{
    if (!widget || !widget->isVisible())
        return false;
    // A finger scrolls first to what lies outside the visible part of a scroll area.
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(p))
            area->ensureWidgetVisible(widget, 0, 0);
    }
    QPoint local;
    QPointer<QWidget> target = hitTarget(widget, &local);
    // Focus follows the tap the way a real click gives it.
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow())
            break;
    }
    sendMouse(target, QEvent::MouseButtonPress, local);
    if (target)
        sendMouse(target, QEvent::MouseButtonRelease, local);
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

void TestDriver::type(QLineEdit* field, const QString& text) const
{
    if (!field)
        return;
    activate(field);
    tap(field);
    field->setFocus(Qt::OtherFocusReason);
    field->end(false);
    sendKeys(field, text);
    processEvents();
}

void TestDriver::type(QTextEdit* field, const QString& text) const
{
    if (!field)
        return;
    activate(field);
    tap(field);
    field->setFocus(Qt::OtherFocusReason);
    field->moveCursor(QTextCursor::End);
    sendKeys(field, text);
    processEvents();
}

bool TestDriver::waitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto holds = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return condition();
    };
    if (holds())
        return true;
    // Sleeps in the event loop, so a reply is handled the moment it arrives; the tick wakes it for
    // conditions that change without an event of their own.
    QTimer tick;
    tick.start(5);
    const QDeadlineTimer deadline(qint64(timeoutMs) * waitScale(), Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        if (holds())
            return true;
    }
    return holds();
}

int TestDriver::waitScale()
{
    // A slow machine (the sanitizer pass, a small CI runner) stretches every wait by one factor, so
    // a bound that is ample on a desk does not fail there.
    static const int scale = std::max(1, qEnvironmentVariableIntValue("MINGCHENG_TEST_WAIT_SCALE"));
    return scale;
}

double TestDriver::delayScale()
{
    return kDelayScale * std::max(1.0, waitScale() / 2.0);
}

void TestDriver::processEvents()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QString TestDriver::screenshot(const QString& name) const
{
    platform::Window* w = window();
    if (qgetenv("SCREENSHOTS") != "1" || !w)
        return {};
    QString dir = qEnvironmentVariable("SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QDir::current().filePath(QStringLiteral("screenshots"));
    QDir().mkpath(dir);
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    return w->grab().save(path) ? path : QString();
}
