#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class ViewController;
}

// Creation of screens by class name, as the tab bar and the text tables of menus name them. Each
// screen that is opened by name registers itself in its own source file:
//   [[maybe_unused]] const bool registered = ScreenRegistry::add<MCWalletViewController>("MCWalletViewController");
// so a feature can open another's screen by name without including it.
class ScreenRegistry
{
public:
    using Factory = std::function<platform::ViewController*()>;

    // A new screen of that class made with no arguments, owned by the caller; null for a name
    // nobody registered.
    static platform::ViewController* create(const QString& className);
    static bool contains(const QString& className);
    static QStringList classNames();

    // Registers a class name; a second registration of a name keeps the first. Returns true so it
    // can initialise a file-level constant.
    static bool add(const QString& className, Factory factory);
    template <class T>
    static bool add(const char* className)
    {
        return add(QString::fromLatin1(className), [] { return static_cast<platform::ViewController*>(new T); });
    }
};
