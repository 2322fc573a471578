#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

class QSettings;

namespace platform {

// The app's key-value store of small values (texts, numbers, lists, dictionaries), kept in an INI
// file in the app's config folder. Every write goes to disk before it returns, so a value saved by
// one screen is there for the next, and for the next start.
class UserDefaults
{
public:
    static UserDefaults& standard();

    // Points the store at another file (each test uses a fresh temporary one).
    static void setStoragePathForTesting(const QString& iniPath);

    QVariant objectForKey(const QString& key) const;
    QString stringForKey(const QString& key) const; // empty when missing or not a text
    QVariantMap dictionaryForKey(const QString& key) const;
    QVariantList arrayForKey(const QString& key) const;
    bool boolForKey(const QString& key) const;
    bool contains(const QString& key) const;

    // A null or invalid value removes the key.
    void setObject(const QVariant& value, const QString& key);
    void removeObjectForKey(const QString& key);
    void synchronize();

    QString storagePath() const;

    ~UserDefaults();
    UserDefaults(const UserDefaults&) = delete;
    UserDefaults& operator=(const UserDefaults&) = delete;

private:
    explicit UserDefaults(const QString& iniPath);

    std::unique_ptr<QSettings> settings_;
};

} // namespace platform
