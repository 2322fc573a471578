#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace platform {

class ApplicationDelegate;
class Window;

// The running app, over the QApplication that must exist first. One at a time; shared() finds it.
class Application : public QObject
{
    Q_OBJECT

public:
    explicit Application(QObject* parent = nullptr);
    ~Application() override;

    static Application* shared();

    // Hands start-up to the delegate (didFinishLaunchingWithOptions) and runs the event loop.
    // The delegate is not owned and must outlive the loop.
    int run(ApplicationDelegate* delegate);

    ApplicationDelegate* delegate() const;
    void setDelegate(ApplicationDelegate* delegate);

    // The process's command line, for delegates that read their own options.
    QStringList arguments() const;

    Window* keyWindow() const;

    // While a screen moves in or out no press reaches a view, as on a phone (TouchFilter). Calls nest;
    // every begin is ended once.
    static void beginIgnoringInteractionEvents();
    static void endIgnoringInteractionEvents();
    static bool isIgnoringInteractionEvents();

    static QString systemVersion();
    static double systemVersionNumber();

    // The bundle's short version string; the build's version unless a test set another.
    // Setting an empty text goes back to the build's version.
    static QString bundleShortVersion();
    static void setBundleShortVersion(const QString& version);

private:
    void onStateChanged(Qt::ApplicationState state);

    ApplicationDelegate* m_delegate = nullptr;
    Qt::ApplicationState m_lastState = Qt::ApplicationInactive;
};

} // namespace platform
