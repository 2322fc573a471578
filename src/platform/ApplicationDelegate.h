#pragma once

#include <QVariantMap>

namespace platform {

class Application;

// What the application tells its delegate. Only start-up is required; the rest default to nothing.
class ApplicationDelegate
{
public:
    virtual ~ApplicationDelegate() = default;

    // Called once from Application::run before the event loop starts; false quits with status 1.
    virtual bool didFinishLaunchingWithOptions(Application* application, const QVariantMap& launchOptions) = 0;

    virtual void applicationWillResignActive(Application* /*application*/) {}
    virtual void applicationDidEnterBackground(Application* /*application*/) {}
    virtual void applicationWillEnterForeground(Application* /*application*/) {}
    virtual void applicationDidBecomeActive(Application* /*application*/) {}
    virtual void applicationWillTerminate(Application* /*application*/) {}
};

} // namespace platform
