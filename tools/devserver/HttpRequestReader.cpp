/*
 * Cuts one complete HTTP request off the front of a byte buffer, or reports that more bytes are
 * needed or that the request is refused with a status. The buffer and the caller's request change
 * only on success, so the caller can append bytes and try again from the start.
 */
#include "devserver/HttpRequestReader.h"

#include <QList>
#include <QUrl>

#include <algorithm>
#include <optional>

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
    // The same limit for a header that arrived whole, which the check above does not see.
    if (headerEnd > kMaxHeaderBytes)
        return refused(431);

    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    // Trimming also removes the carriage return left by splitting at the line feed.
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    if (requestLine.size() != 3 || !requestLine[2].startsWith("HTTP/1."))
        return refused(400);

    ReceivedRequest read;
    read.endpoint = request.endpoint;
    read.method = requestLine[0];
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Refuses a line without a colon and one with an empty name.
        if (colon <= 0)
            return refused(400);
        read.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    if (!read.header("Transfer-Encoding").isEmpty())
        return refused(501);
    // Digits only, and every Content-Length the same: a length two readers could read apart is how a
    // request is smuggled past one of them.
    std::optional<QByteArray> lengthText;
    for (const auto& [name, value] : std::as_const(read.headers)) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0)
            continue;
        const bool digits = !value.isEmpty()
            && std::all_of(value.cbegin(), value.cend(), [](char c) { return c >= '0' && c <= '9'; });
        // Values are compared as text: "5" twice passes, "5" and "05" do not.
        if (!digits || (lengthText && *lengthText != value))
            return refused(400);
        lengthText = value;
    }
    // Past 18 digits it is past any bound, and past what a number holds.
    if (lengthText && lengthText->size() > 18)
        return refused(413);
    const qint64 length = lengthText ? lengthText->toLongLong() : 0;
    // Judged by the announced length, before the body has to arrive.
    if (length > maxBodyBytes)
        return refused(413);
    const qsizetype total = headerEnd + 4 + length;
    if (buffer.size() < total)
        return {};
    read.body = buffer.mid(headerEnd + 4, length);
    // Bytes past this request stay for the next call.
    buffer.remove(0, total);

    const QByteArray target = requestLine[1];
    const qsizetype question = target.indexOf('?');
    // The query is split off before decoding, so an encoded question mark stays in the path. The
    // query itself is kept undecoded.
    read.path = QUrl::fromPercentEncoding(question < 0 ? target : target.left(question));
    read.query = question < 0 ? QByteArray() : target.mid(question + 1);

    const QByteArray connection = read.header("Connection").toLower();
    // HTTP/1.1 stays open unless told to close; other versions close unless asked to stay open.
    const bool keepAlive = requestLine[2] == "HTTP/1.1" ? connection != "close" : connection == "keep-alive";
    request = read;
    return {Outcome::Complete, 0, keepAlive};
}

} // namespace devserver
