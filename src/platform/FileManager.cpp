/*
 * Finds the app's data folder, creates folders, and marks them with a tag file whose opening bytes
 * are what later checks look for.
 */
#include "platform/FileManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {

QString g_documentsOverride;

const QByteArray kCacheDirSignature = QByteArrayLiteral("Signature: 8a477f597d28d172789f06886806bc55");

QString tagPath(const QString& folderPath)
{
    return QDir(folderPath).filePath(QStringLiteral("CACHEDIR.TAG"));
}

} // namespace

QString FileManager::documentsPath()
{
    if (!g_documentsOverride.isEmpty())
        return g_documentsOverride;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void FileManager::setDocumentsPathForTesting(const QString& path)
{
    g_documentsOverride = path;
}

bool FileManager::createDirectoryAtPath(const QString& path)
{
    QDir().mkpath(path);
    // Judged by the outcome rather than mkpath's result, so a plain file at the path gives false.
    return QFileInfo(path).isDir();
}

bool FileManager::excludeFromBackup(const QString& folderPath)
{
    if (!QFileInfo(folderPath).isDir())
        return false;
    // A folder already tagged is not written again, so whatever follows the signature in its tag
    // survives.
    if (isExcludedFromBackup(folderPath))
        return true;
    QFile tag(tagPath(folderPath));
    if (!tag.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray content = kCacheDirSignature
        + QByteArrayLiteral("\n# This folder holds data the app can make again; backups leave it out.\n");
    // A short write counts as failure.
    return tag.write(content) == content.size();
}

bool FileManager::isExcludedFromBackup(const QString& folderPath)
{
    QFile tag(tagPath(folderPath));
    if (!tag.open(QIODevice::ReadOnly))
        return false;
    // Only the leading bytes count; a shorter file reads as unmarked.
    return tag.read(kCacheDirSignature.size()) == kCacheDirSignature;
}

} // namespace platform
