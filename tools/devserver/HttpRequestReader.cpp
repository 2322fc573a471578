#include "devserver/HttpRequestReader.h"

#include <QList>
#include <QUrl>

namespace devserver {

namespace {

HttpRequestReader::Outcome refused(int status)
{
    return {HttpRequestReader::Outcome::Refused, status, false};
}

} // namespace

HttpRequestReader::Outcome HttpRequestReader::take(QByteArray& buffer, ReceivedRequest& request, qsizetype maxBodyBytes)
{
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return buffer.size() > kMaxHeaderBytes ? refused(431) : Outcome{};
    if (headerEnd > kMaxHeaderBytes)
        return refused(431);

    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return refused(400);

    ReceivedRequest read;
    read.endpoint = request.endpoint;
    read.method = requestLine[0];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return refused(400);
        read.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    if (!read.header("Transfer-Encoding").isEmpty())
        return refused(501);
    qint64 length = 0;
    if (const QByteArray value = read.header("Content-Length"); !value.isEmpty()) {
        bool ok = false;
        length = value.toLongLong(&ok);
        if (!ok || length < 0)
            return refused(400);
    }
    if (length > maxBodyBytes)
        return refused(413);
    const qsizetype total = headerEnd + 4 + length;
    if (buffer.size() < total)
        return {};
    read.body = buffer.mid(headerEnd + 4, length);
    buffer.remove(0, total);

    const QByteArray target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    read.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
    read.query = question < 0 ? QByteArray() : target.mid(question + 1);

    const QByteArray connection = read.header("Connection").toLower();
    const bool keepAlive = requestLine[2] == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    request = read;
    return {Outcome::Complete, 0, keepAlive};
}

} // namespace devserver
