// Feeds arbitrary bytes to the local server's form and multipart readers, and checks that what the
// app's client sends (the form body of the request client, the multipart body of the transport) is
// read back by them exactly as it was sent.
#include "devserver/FormParser.h"
#include "net/ZKHttpRequest.h"
#include "platform/HttpClient.h"

#include <QCoreApplication>
#include <QVariantMap>

#include <cstdint>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Aborts rather than asserts, so that the checks also hold in builds with NDEBUG; the fuzzer
// reports the abort as a crash and keeps the input.
void require(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray bytesOf(FuzzedDataProvider& in, size_t most)
{
    // May return fewer bytes than asked for, or none. The size is passed on below so that zero
    // bytes inside the text survive.
    const std::string text = in.ConsumeRandomLengthString(most);
    return QByteArray(text.data(), qsizetype(text.size()));
}

QString textOf(FuzzedDataProvider& in, size_t most)
{
    // fromUtf8 replaces malformed sequences, so the result is proper text that can be encoded and
    // decoded again without change. Raw bytes would make the round trip fail for reasons unrelated
    // to the parsers.
    return QString::fromUtf8(bytesOf(in, most));
}

// A header parameter as the transport quotes it: no quote, no line break; never empty.
QString parameterText(FuzzedDataProvider& in)
{
    QString text = textOf(in, 24);
    // For example, a"b becomes ab, and a lone quote becomes empty and so turns into "n".
    text.remove(u'"').remove(u'\r').remove(u'\n');
    return text.isEmpty() ? QStringLiteral("n") : text;
}

void readsArbitraryBytes(FuzzedDataProvider& in)
{
    const QByteArray contentType = bytesOf(in, 120);
    const QByteArray body = bytesOf(in, 4096);
    // Refusing the input is a valid outcome; the rules apply only when the parser returns a
    // result.
    if (const auto form = devserver::FormParser::parseUrlEncoded(body))
        for (auto it = form->constBegin(); it != form->constEnd(); ++it)
            require(!it.key().isEmpty());
    if (const auto parts = devserver::FormParser::parseMultipart(body, contentType)) {
        for (const devserver::MultipartPart& part : *parts) {
            require(!part.name.isEmpty());
            // Part data must be an unbroken run of the body's bytes, neither decoded nor altered.
            require(body.contains(part.data));
        }
    }
}

void readsBackWhatTheClientSends(FuzzedDataProvider& in)
{
    QVariantMap sent;
    const int pairs = in.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < pairs; ++i) {
        const QString key = textOf(in, 16);
        // Empty keys are left out because the parser never returns one, as the check above
        // demands. A repeated key overwrites the earlier value, so each key is sent once.
        if (!key.isEmpty())
            sent.insert(key, textOf(in, 64));
    }
    const auto read = devserver::FormParser::parseUrlEncoded(ZKHttpRequest::formBody(sent));
    // With no pairs at all, the parser must still return an empty map and not a failure.
    require(read.has_value() && *read == sent);

    const QByteArray boundary = "MingchengBoundaryFuzz";
    QList<platform::FormField> fields;
    QList<platform::FilePart> files;
    const int fieldCount = in.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < fieldCount; ++i)
        fields.append({parameterText(in), textOf(in, 64)});
    const int fileCount = in.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < fileCount; ++i) {
        // simplified() turns line breaks into spaces and trims the ends, so the type stays on its
        // header line. It may end up empty, which the comparison below allows for.
        QString type = textOf(in, 24).simplified();
        files.append({parameterText(in), parameterText(in), type, bytesOf(in, 512)});
    }
    const QByteArray body = platform::HttpClient::multipartBody(boundary, fields, files);
    const auto parts = devserver::FormParser::parseMultipart(body, "multipart/form-data; boundary=" + boundary);
    // A part whose data holds the delimiter cannot come back whole; the client's boundary is random.
    bool delimiterInData = false;
    for (const platform::FormField& field : fields)
        delimiterInData |= field.value.toUtf8().contains("--" + boundary);
    for (const platform::FilePart& file : files)
        delimiterInData |= file.data.contains("--" + boundary);
    // The body has been parsed by now, so the parser still had to survive it; only the comparison
    // is skipped.
    if (delimiterInData)
        return;
    require(parts.has_value() && parts->size() == fields.size() + files.size());
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const devserver::MultipartPart& part = parts->at(i);
        // An empty file name is what marks a plain field. File parts always have one, since
        // parameterText never returns empty text.
        require(part.name == fields[i].name && part.fileName.isEmpty() && part.data == fields[i].value.toUtf8());
    }
    for (qsizetype i = 0; i < files.size(); ++i) {
        // Files follow the fields in the body: with two fields, file 0 is part 2.
        const devserver::MultipartPart& part = parts->at(fields.size() + i);
        // The client is expected to send this type for a file that names none.
        const QString type = files[i].contentType.isEmpty() ? QStringLiteral("application/octet-stream")
                                                            : files[i].contentType;
        require(part.name == files[i].name && part.fileName == files[i].fileName);
        require(part.contentType == type && part.data == files[i].data);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Static, so that it outlives this function and serves every input that follows.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider in(data, size);
    // One input drives one of the two checks; the rest of its bytes become that check's data.
    if (in.ConsumeBool())
        readsArbitraryBytes(in);
    else
        readsBackWhatTheClientSends(in);
    return 0;
}
