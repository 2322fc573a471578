/*
 * Puts up one window with a blue title bar and keeps it and its root controller alive as long as
 * the delegate lives.
 */
#include "app/StartupDelegate.h"

#include "platform/Font.h"
#include "platform/Screen.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <QLabel>

StartupDelegate::StartupDelegate() = default;

// Defined here because the unique_ptr members need the complete Window and ViewController types to
// delete them.
StartupDelegate::~StartupDelegate() = default;

bool StartupDelegate::didFinishLaunchingWithOptions(platform::Application*, const QVariantMap&)
{
    m_window = std::make_unique<platform::Window>();
    m_root = std::make_unique<platform::ViewController>();

    auto* bar = new QLabel(QStringLiteral("鸣骋"), m_root->view());
    bar->setTextFormat(Qt::PlainText);
    bar->setGeometry(0, 0, int(platform::Screen::main().bounds().width()), 64);
    bar->setContentsMargins(0, 20, 0, 0);
    bar->setAlignment(Qt::AlignCenter);
    bar->setFont(platform::Font::boldSystem(18));
    bar->setStyleSheet(QStringLiteral("background-color: rgb(3, 180, 242); color: white;"));

    // The window gets a bare pointer; m_root keeps ownership and, being declared first, is
    // destroyed after the window.
    m_window->setRootViewController(m_root.get());
    m_window->setStatusBarStyle(platform::Window::StatusBarStyle::LightContent);
    m_window->makeKeyAndVisible();
    return true;
}
