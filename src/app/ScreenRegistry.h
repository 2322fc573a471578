#pragma once

#include <QString>
#include <QStringList>

namespace platform {
class ViewController;
}

// Creation of screens by class name, as the tab bar and the text tables of menus name them.
// One table, in ScreenRegistry.cpp: a screen that is opened by name gets its row there.
class ScreenRegistry
{
public:
    // A new screen of that class made with no arguments, owned by the caller; null for a name
    // without a row.
    static platform::ViewController* create(const QString& className);
    static bool contains(const QString& className);
    static QStringList classNames();
};
