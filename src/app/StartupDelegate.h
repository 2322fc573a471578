#pragma once

#include "platform/ApplicationDelegate.h"

#include <memory>

namespace platform {
class ViewController;
class Window;
} // namespace platform

// Start-up until the app's own delegate takes over: the window with a plain blue-barred screen.
class StartupDelegate : public platform::ApplicationDelegate
{
public:
    StartupDelegate();
    ~StartupDelegate() override;

    bool didFinishLaunchingWithOptions(platform::Application* application, const QVariantMap& launchOptions) override;

private:
    std::unique_ptr<platform::ViewController> m_root;
    std::unique_ptr<platform::Window> m_window;
};
