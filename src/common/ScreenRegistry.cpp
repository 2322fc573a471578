/*
 * Keeps one table from class name to factory, which screens fill during static initialisation and
 * callers read to open a screen by name.
 */
#include "common/ScreenRegistry.h"

#include <QHash>

namespace {

// Made on first use: screens register from static initialisers in any order.
QHash<QString, ScreenRegistry::Factory>& table()
{
    static QHash<QString, ScreenRegistry::Factory> rows;
    return rows;
}

} // namespace

platform::ViewController* ScreenRegistry::create(const QString& className)
{
    const auto it = table().constFind(className);
    return it == table().cend() ? nullptr : (*it)();
}

bool ScreenRegistry::contains(const QString& className)
{
    return table().contains(className);
}

QStringList ScreenRegistry::classNames()
{
    // A hash has no fixed order, so sorting makes the list the same on each run.
    QStringList names = table().keys();
    names.sort();
    return names;
}

bool ScreenRegistry::add(const QString& className, Factory factory)
{
    // QHash::insert would replace an existing entry, so this check is what keeps the first
    // factory.
    if (!table().contains(className))
        table().insert(className, std::move(factory));
    return true;
}
