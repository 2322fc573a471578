/*
 * Maps class names to factories, so that a screen can be created from a string. Each create() call
 * makes a new screen without a parent, which the caller has to take over.
 */
#include "app/ScreenRegistry.h"

#include "account/MCLoginViewController.h"
#include "community/MCFriendViewController.h"
#include "home/MCIndexViewController.h"
#include "home/MCMarketViewController.h"
#include "profile/MCMyViewController.h"

#include <QHash>

#include <functional>

namespace {

using Factory = std::function<platform::ViewController*()>;

template <class T>
Factory make()
{
    return [] { return new T; };
}

const QHash<QString, Factory>& table()
{
    // Built on the first call and shared afterwards. A screen missing from these rows cannot be
    // created by name.
    static const QHash<QString, Factory> rows = {
        {QStringLiteral("MCIndexViewController"), make<MCIndexViewController>()},
        {QStringLiteral("MCMarketViewController"), make<MCMarketViewController>()},
        {QStringLiteral("MCFriendViewController"), make<MCFriendViewController>()},
        {QStringLiteral("MCMyViewController"), make<MCMyViewController>()},
        {QStringLiteral("MCLoginViewController"), make<MCLoginViewController>()},
    };
    return rows;
}

} // namespace

platform::ViewController* ScreenRegistry::create(const QString& className)
{
    const auto it = table().constFind(className);
    // The iterator's value is the factory itself, so the second pair of parentheses runs it.
    return it == table().cend() ? nullptr : (*it)();
}

bool ScreenRegistry::contains(const QString& className)
{
    return table().contains(className);
}

QStringList ScreenRegistry::classNames()
{
    QStringList names = table().keys();
    // QHash returns its keys in no fixed order; sorting makes the list the same each time.
    names.sort();
    return names;
}
