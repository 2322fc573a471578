/*
 * Starts the app in a fixed order: fonts, Qt, launch options, screen class, server settings, then
 * the delegate. Options are read early so that a bad one ends the process with status 2 and a
 * chosen screen class is in place before the delegate exists.
 */
#include "app/AppDelegate.h"
#include "app/FirstFrameReport.h"
#include "app/LaunchOptions.h"
#include "net/ServerConfig.h"
#include "platform/Application.h"
#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/Window.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[])
{
    // The font configuration loads while Qt starts; the first text waits for it.
    platform::Font::loadConfigurationInBackground();
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("mingcheng"));
    QApplication::setApplicationVersion(QStringLiteral(MINGCHENG_VERSION));

    // Options this file does not know stay in platform::Application::arguments() for the delegate.
    const LaunchOptions options = LaunchOptions::parse(QApplication::arguments());
    if (!options.error().isEmpty()) {
        qCritical("%s", qPrintable(options.error()));
        return 2;
    }
    if (!options.screenClass().isEmpty())
        platform::Screen::setScreenClass(options.screenClass());

    if (options.reportFirstFrame())
        FirstFrameReport::install();
    if (!options.screenshotPath().isEmpty()) {
        // Copied into the lambda, which runs after this block has ended.
        const QString path = options.screenshotPath();
        // Seconds become whole milliseconds: 1.5 gives 1500. The process then exits with 0 for a
        // saved picture, or 1 for no window or a failed save.
        QTimer::singleShot(int(options.screenshotAfterSeconds() * 1000), &qtApp, [path] {
            platform::Window* window = platform::Window::key();
            const bool saved = window && window->grab().save(path);
            if (!saved)
                qCritical("Could not save a screenshot to %s", qPrintable(path));
            QCoreApplication::exit(saved ? 0 : 1);
        });
    }

    ServerConfig::load();
    ServerConfig::applyArguments(QApplication::arguments());

    platform::Application app;
    AppDelegate delegate;
    return app.run(&delegate);
}
