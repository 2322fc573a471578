#pragma once

#include <QByteArray>
#include <QString>

// How the upload server's reply body is read, for every uploader alike: the picture is stored only
// when the body is UTF-8 text that starts with "ok:" and names a path after it.
class UploadReply
{
public:
    static const QByteArray kStoredPrefix;

    // The stored path, "ok:" taken off; a null text when the picture was not stored.
    static QString storedPath(const QByteArray& body);
};
