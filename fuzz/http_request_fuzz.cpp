// Feeds arbitrary bytes to the local servers' HTTP request reader, as one connection sends them, and
// puts what it reads through the request log: no field the form reader reads as a password keeps its
// value in the log, and no log line holds a line break.
#include "devserver/FormParser.h"
#include "devserver/HttpRequestReader.h"
#include "devserver/RequestLog.h"

#include <QCoreApplication>
#include <QTime>

#include <cstdint>
#include <cstdlib>

namespace {

using devserver::FormParser;
using devserver::HttpRequestReader;
using devserver::ReceivedRequest;
using devserver::RequestLog;

void require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every secret the form reader finds in the form is the log's marker.
void requireHidden(const QVariantMap& form)
{
    for (auto field = form.cbegin(); field != form.cend(); ++field)
        if (RequestLog::isSecretName(field.key()))
            require(field.value().toString() == QLatin1String(RequestLog::kHiddenValue));
}

// Reads the request's fields as the servers do (query, then a multipart or a url-encoded body).
void readFields(ReceivedRequest& request)
{
    if (const auto query = FormParser::parseUrlEncoded(request.query))
        request.fields = *query;
    const QByteArray contentType = request.header("Content-Type");
    if (!FormParser::boundaryOf(contentType).isEmpty()) {
        if (const auto parts = FormParser::parseMultipart(request.body, contentType)) {
            request.parts = *parts;
            for (const devserver::MultipartPart& part : *parts)
                if (part.fileName.isEmpty())
                    request.fields.insert(part.name, QString::fromUtf8(part.data));
        }
    } else if (const auto form = FormParser::parseUrlEncoded(request.body)) {
        request.fields.insert(*form);
    }
}

void logsWithoutSecrets(ReceivedRequest request)
{
    readFields(request);
    request.key = request.fields.value(QStringLiteral("service")).toString();
    const ReceivedRequest logged = RequestLog::withSecretsHidden(request);
    requireHidden(logged.fields);
    for (const devserver::MultipartPart& part : logged.parts)
        if (RequestLog::isSecretName(part.name))
            require(part.data == RequestLog::kHiddenValue);

    // What the log keeps, read again, gives no secret either.
    if (const auto query = FormParser::parseUrlEncoded(logged.query))
        requireHidden(*query);
    const QByteArray contentType = logged.header("Content-Type");
    if (!FormParser::boundaryOf(contentType).isEmpty()) {
        if (const auto parts = FormParser::parseMultipart(logged.body, contentType))
            for (const devserver::MultipartPart& part : *parts)
                if (RequestLog::isSecretName(part.name))
                    require(part.data == RequestLog::kHiddenValue);
    } else if (const auto form = FormParser::parseUrlEncoded(logged.body)) {
        requireHidden(*form);
    }

    const QString line = RequestLog::line(logged, QTime(12, 0));
    require(!line.contains(u'\n') && !line.contains(u'\r'));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

// Small, so that inputs reach past it.
constexpr qsizetype kMaxBodyBytes = 4096;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray buffer(reinterpret_cast<const char*>(data), qsizetype(size));
    while (true) {
        const qsizetype before = buffer.size();
        ReceivedRequest request;
        const HttpRequestReader::Outcome outcome = HttpRequestReader::take(buffer, request, kMaxBodyBytes);
        if (outcome.kind == HttpRequestReader::Outcome::Refused) {
            require(outcome.status >= 400 && outcome.status < 600);
            break;
        }
        if (outcome.kind == HttpRequestReader::Outcome::Incomplete) {
            require(buffer.size() == before);
            break;
        }
        require(buffer.size() < before);
        require(request.body.size() <= kMaxBodyBytes);
        logsWithoutSecrets(request);
    }
    return 0;
}
