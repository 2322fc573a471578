/*
 * Turns Qt's application-state signals into delegate calls in a phone's life-cycle order and keeps
 * the process-wide state behind the static methods. Construction registers the instance and
 * connects the signals; run() then stores the delegate, launches it and enters the event loop. The
 * interaction count and the version override live outside the object and outlast it.
 */
#include "platform/Application.h"

#include "platform/ApplicationDelegate.h"
#include "platform/Font.h"
#include "platform/Window.h"

#include <QApplication>
#include <QVariantMap>

namespace platform {

namespace {

Application* g_shared = nullptr;
QString g_bundleVersion;
int g_ignoringInteraction = 0;

// Inactive does not count as background: the app has lost focus but may still be visible.
bool inBackground(Qt::ApplicationState state)
{
    return state == Qt::ApplicationHidden || state == Qt::ApplicationSuspended;
}

} // namespace

Application::Application(QObject* parent)
    : QObject(parent)
{
    if (g_shared)
        qWarning("A second Application replaces the first");
    g_shared = this;
    // UIKit's default label size; screens name their own sizes.
    QApplication::setFont(Font::system(17));
    if (qApp) {
        // Starting from the real state keeps the first signal from being compared with a default.
        m_lastState = QGuiApplication::applicationState();
        connect(qApp, &QGuiApplication::applicationStateChanged, this, &Application::onStateChanged);
        // The delegate is looked up at quitting time, so one set later gets the call.
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            if (m_delegate)
                m_delegate->applicationWillTerminate(this);
        });
    }
}

Application::~Application()
{
    // An older instance must not clear the pointer of the one that replaced it.
    if (g_shared == this)
        g_shared = nullptr;
}

Application* Application::shared()
{
    return g_shared;
}

int Application::run(ApplicationDelegate* delegate)
{
    m_delegate = delegate;
    if (m_delegate && !m_delegate->didFinishLaunchingWithOptions(this, QVariantMap()))
        return 1;
    return QApplication::exec();
}

ApplicationDelegate* Application::delegate() const
{
    return m_delegate;
}

void Application::setDelegate(ApplicationDelegate* delegate)
{
    m_delegate = delegate;
}

QStringList Application::arguments() const
{
    return QCoreApplication::arguments();
}

Window* Application::keyWindow() const
{
    return Window::key();
}

void Application::beginIgnoringInteractionEvents()
{
    ++g_ignoringInteraction;
}

void Application::endIgnoringInteractionEvents()
{
    // A surplus end stops at zero, so it cannot cancel a later begin.
    if (g_ignoringInteraction > 0)
        --g_ignoringInteraction;
}

bool Application::isIgnoringInteractionEvents()
{
    return g_ignoringInteraction > 0;
}

QString Application::systemVersion()
{
    return QStringLiteral("9.0");
}

double Application::systemVersionNumber()
{
    return 9.0;
}

QString Application::bundleShortVersion()
{
    return g_bundleVersion.isEmpty() ? QStringLiteral(MINGCHENG_VERSION) : g_bundleVersion;
}

void Application::setBundleShortVersion(const QString& version)
{
    g_bundleVersion = version;
}

void Application::onStateChanged(Qt::ApplicationState state)
{
    // The state is recorded even without a delegate, so one set later sees its first change from
    // the right start. Active to Suspended gives resign, then background; the way back gives
    // foreground, then active.
    const Qt::ApplicationState before = std::exchange(m_lastState, state);
    if (!m_delegate || state == before)
        return;
    if (before == Qt::ApplicationActive)
        m_delegate->applicationWillResignActive(this);
    if (inBackground(state) && !inBackground(before))
        m_delegate->applicationDidEnterBackground(this);
    if (inBackground(before) && !inBackground(state))
        m_delegate->applicationWillEnterForeground(this);
    if (state == Qt::ApplicationActive)
        m_delegate->applicationDidBecomeActive(this);
}

} // namespace platform
