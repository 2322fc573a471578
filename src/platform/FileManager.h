#pragma once

#include <QString>

namespace platform {

// The app's own files: its documents folder and folders kept out of backups. A folder is left out
// of backups by a CACHEDIR.TAG file in it, which backup tools on the desktop honour.
class FileManager
{
public:
    // The app's own data folder (not necessarily existing yet).
    static QString documentsPath();
    // Points the documents folder elsewhere (each test uses a fresh temporary one); empty goes back.
    static void setDocumentsPathForTesting(const QString& path);

    // Creates the folder with its intermediate folders; true when it exists afterwards.
    static bool createDirectoryAtPath(const QString& path);

    // Marks an existing folder as excluded from backup; false when there is no such folder or the
    // mark could not be written.
    static bool excludeFromBackup(const QString& folderPath);
    static bool isExcludedFromBackup(const QString& folderPath);
};

} // namespace platform
