/*
 * Reads the stored path out of an upload reply: "ok:a/b.jpg" gives "a/b.jpg", while "ok:" alone or
 * bytes that are not UTF-8 give a null text.
 */
#include "net/UploadReply.h"

#include <QStringDecoder>

const QByteArray UploadReply::kStoredPrefix = QByteArrayLiteral("ok:");

QString UploadReply::storedPath(const QByteArray& body)
{
    if (!body.startsWith(kStoredPrefix))
        return QString();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString path = utf8(body.mid(kStoredPrefix.size()));
    if (utf8.hasError() || path.isEmpty())
        return QString();
    return path;
}
