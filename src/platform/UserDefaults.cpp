#include "platform/UserDefaults.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

std::unique_ptr<UserDefaults>& instance()
{
    static std::unique_ptr<UserDefaults> defaults;
    return defaults;
}

QString defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + QStringLiteral("/userdefaults.ini");
}

// QSettings reads "/" (and "\") in a key as a group separator; escape them so any text is one key.
QString storedKey(const QString& key)
{
    QString escaped;
    escaped.reserve(key.size());
    for (const QChar c : key) {
        if (c == u'%')
            escaped += QStringLiteral("%25");
        else if (c == u'/')
            escaped += QStringLiteral("%2F");
        else if (c == u'\\')
            escaped += QStringLiteral("%5C");
        else
            escaped += c;
    }
    return escaped;
}

// Texts are stored as they are, so the file stays readable; every other value is stored as the
// serialised QVariant, so numbers, lists and nested dictionaries come back with their exact types
// (QSettings alone would turn a number into a text and a one-element list into a text).
QVariant encode(const QVariant& value)
{
    if (value.typeId() == QMetaType::QString)
        return value;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << value;
    return bytes;
}

QVariant decode(const QVariant& stored)
{
    if (stored.typeId() != QMetaType::QByteArray)
        return stored;
    QByteArray bytes = stored.toByteArray();
    QDataStream in(&bytes, QIODevice::ReadOnly);
    in.setVersion(QDataStream::Qt_6_4);
    QVariant value;
    in >> value;
    return in.status() == QDataStream::Ok ? value : QVariant();
}

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// The file holds the session keys: readable by its owner only, also when an earlier version made it
// with wider rights. Made before QSettings writes it, whose atomic saves keep the rights they find.
void restrictToOwner(const QString& iniPath)
{
    QFile file(iniPath);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly, kOwnerOnly))
            qWarning("UserDefaults: could not create %s", qPrintable(iniPath));
        return;
    }
    const QFile::Permissions others = file.permissions() & ~(kOwnerOnly | QFile::ReadUser | QFile::WriteUser);
    if (others && !file.setPermissions(kOwnerOnly))
        qWarning("UserDefaults: could not make %s private", qPrintable(iniPath));
}

} // namespace

UserDefaults::UserDefaults(const QString& iniPath)
{
    QDir().mkpath(QFileInfo(iniPath).absolutePath());
    restrictToOwner(iniPath);
    settings_ = std::make_unique<QSettings>(iniPath, QSettings::IniFormat);
}

UserDefaults::~UserDefaults() = default;

UserDefaults& UserDefaults::standard()
{
    auto& defaults = instance();
    if (!defaults)
        defaults.reset(new UserDefaults(defaultPath()));
    return *defaults;
}

void UserDefaults::setStoragePathForTesting(const QString& iniPath)
{
    instance().reset(new UserDefaults(iniPath));
}

QVariant UserDefaults::objectForKey(const QString& key) const
{
    return decode(settings_->value(storedKey(key)));
}

QString UserDefaults::stringForKey(const QString& key) const
{
    const QVariant value = objectForKey(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

QVariantMap UserDefaults::dictionaryForKey(const QString& key) const
{
    return objectForKey(key).toMap();
}

QVariantList UserDefaults::arrayForKey(const QString& key) const
{
    return objectForKey(key).toList();
}

bool UserDefaults::boolForKey(const QString& key) const
{
    return objectForKey(key).toBool();
}

bool UserDefaults::contains(const QString& key) const
{
    return settings_->contains(storedKey(key));
}

void UserDefaults::setObject(const QVariant& value, const QString& key)
{
    if (!value.isValid() || value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    settings_->setValue(storedKey(key), encode(value));
    synchronize();
}

void UserDefaults::removeObjectForKey(const QString& key)
{
    settings_->remove(storedKey(key));
    synchronize();
}

void UserDefaults::synchronize()
{
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        qWarning("UserDefaults: could not write %s", qPrintable(settings_->fileName()));
}

QString UserDefaults::storagePath() const
{
    return settings_->fileName();
}

} // namespace platform
