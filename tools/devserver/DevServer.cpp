/*
 * Runs one HTTP listener for each of four endpoints and turns the requests they parse into
 * replies. Service handlers are registered while the server is constructed, so they are in place
 * before start() opens the ports and survive stop(). Each request goes through answer(), which
 * first has its key, fields and parts filled in, then picks a test reply, a refusal or the real
 * answer, and logs the request. Uploaded pictures are decoded on a work queue, then stored in a
 * temporary folder whose running byte total limits further uploads.
 */
#include "devserver/DevServer.h"

#include "devserver/HttpListener.h"
#include "devserver/SampleImages.h"
#include "devserver/ServiceCatalog.h"

#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QThread>
#include <QUuid>

#include <algorithm>

namespace devserver {

namespace {

// Stands before the relative path when a picture is fetched: "/carupload/client/upload/a.png"
// names "upload/a.png" in the image folder.
const QString kImagePrefix = QStringLiteral("/carupload/client/");
const QString kMainPath = QStringLiteral("/MingtuServer");
const QString kForumPrefix = QStringLiteral("/forumweb/");
// start() opens the listeners in this order and gives up at the first port that fails.
const QList<Endpoint> kEndpoints = {Endpoint::Main, Endpoint::Vehicle, Endpoint::Upload, Endpoint::Forum};

QByteArray imageType(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return "image/png";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
        return "image/jpeg";
    if (suffix == QLatin1String("gif"))
        return "image/gif";
    // Also the type of pictures stored as ".bin" because neither name nor content told their
    // format.
    return "application/octet-stream";
}

// A known suffix in the file name decides, whatever the data holds; the first bytes count only
// without one. "photo.PNG" gives "png", while "photo" with data starting FF D8 gives "jpg".
QString imageSuffix(const QString& fileName, const QByteArray& data)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (QStringList{"png", "jpg", "jpeg", "gif"}.contains(suffix))
        return suffix;
    if (data.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (data.startsWith("\xFF\xD8"))
        return QStringLiteral("jpg");
    return QStringLiteral("bin");
}

// Drawn once for every server of the process.
const QMap<QString, QByteArray>& sampleImages()
{
    static const QMap<QString, QByteArray> images = SampleImages::all();
    return images;
}

// Words of letters, digits, '.', '-' and '_' between slashes, none starting with a dot: a path that
// stays inside the image folder.
bool isImagePath(const QString& path)
{
    // The pattern has to be anchored, or a path with one good word in it would match.
    // "upload/a/b.png" passes; "../b.png", "a//b.png", "/b.png" and the empty path do not.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9_-][A-Za-z0-9._-]*(/[A-Za-z0-9_-][A-Za-z0-9._-]*)*")));
    return pattern.match(path).hasMatch();
}

// None when the upload server may go on to decode the data as a picture; else the error reply that
// says why not. Reads no more than the picture's header.
std::optional<Reply> uploadRefusal(const QByteArray& data, qsizetype maxBytes)
{
    if (data.isEmpty())
        return Reply::status(400, "error: empty picture");
    if (data.size() > maxBytes)
        return Reply::status(413, "error: picture too large");
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // A format that cannot tell its size from the header is refused too, since the pixel limit
    // could not be checked. That product is formed in qint64: 60000 x 60000 is 3,600,000,000, more
    // than an int holds.
    if (!reader.canRead() || !reader.size().isValid())
        return Reply::status(400, "error: not a picture");
    // What a header announces is what whoever shows the picture has to make room for.
    if (qint64(reader.size().width()) * reader.size().height() > DevServer::kMaxImagePixels)
        return Reply::status(413, "error: picture too large");
    return std::nullopt;
}

// A valid header before bytes that are no picture is none. Takes up to a second for the largest
// pictures, so it runs off the serving thread.
bool decodesWhole(const QByteArray& data)
{
    // Everything used here is local, so several worker threads may run this at once. The decoded
    // picture is dropped; just the success of the read counts.
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    QImage picture;
    return reader.read(&picture);
}

} // namespace

DevServer::DevServer(QObject* parent)
    : DevServer(Settings(), parent)
{
}

// Decoding gets a quarter of the machine's threads, but at least one: 8 threads give 2, and 2
// threads give 0, raised to 1.
DevServer::DevServer(const Settings& settings, QObject* parent)
    : QObject(parent)
    , m_settings(settings)
    , m_imageFolder(std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/mingcheng-devserver-XXXXXX")))
    , m_unfinished(settings.unfinishedRequestBytes)
    , m_unsent(settings.unsentReplyBytes)
    , m_decoding(std::max(1, QThread::idealThreadCount() / 4))
{
    m_log.setBounds(m_settings.requestLogSize, m_settings.requestLogBytes);
    registerAllServices(*this);
}

DevServer::~DevServer()
{
    // Closes the listeners while the members handed to them still exist: as children they would
    // otherwise last until ~QObject, which runs after this class's members are gone.
    stop();
}

// Opens all four ports or none. A running server is stopped first, so calling this again moves it
// to the new ports; on failure errorString() names the endpoint and port.
bool DevServer::start(const Ports& ports, const QHostAddress& address)
{
    stop();
    const QHash<Endpoint, quint16> wanted = {{Endpoint::Main, ports.main},
                                             {Endpoint::Vehicle, ports.vehicle},
                                             {Endpoint::Upload, ports.upload},
                                             {Endpoint::Forum, ports.forum}};
    for (Endpoint endpoint : kEndpoints) {
        auto* listener = new HttpListener(
            endpoint, [this, endpoint](ReceivedRequest& request) { return answer(endpoint, request); }, m_unfinished,
            m_unsent, this);
        listener->setIncompleteRequestTimeout(m_settings.incompleteRequestTimeoutMs);
        listener->setMaxBodyBytes(maxBodyBytes(endpoint));
        listener->setMaxConnections(m_settings.maxConnections);
        listener->setSlowRequestFloor(m_settings.slowRequestGraceMs, m_settings.minRequestBytesPerSecond);
        // Inserted before listen(), so that the stop() on failure also closes and deletes the
        // listener that failed, along with those already open.
        m_listeners.insert(endpoint, listener);
        if (!listener->listen(address, wanted.value(endpoint))) {
            m_error = endpointName(endpoint) + QStringLiteral(" server, port ")
                + QString::number(wanted.value(endpoint)) + QStringLiteral(": ") + listener->errorString();
            stop();
            return false;
        }
    }
    m_error.clear();
    return true;
}

// Does nothing when no listener is open, so start() and the destructor can call it freely.
void DevServer::stop()
{
    for (HttpListener* listener : std::as_const(m_listeners)) {
        // The explicit close comes first because deleteLater() waits for the event loop, while
        // start() may want the same ports at once. Deleting later also lets a listener that is
        // still on the call stack finish.
        listener->close();
        listener->deleteLater();
    }
    m_listeners.clear();
}

bool DevServer::isRunning() const
{
    // A failed start() empties the map again, so a listener in it means that all four are open.
    return !m_listeners.isEmpty();
}

Ports DevServer::ports() const
{
    // An endpoint without a listener has port 0, so a stopped server reports four zeros.
    auto port = [this](Endpoint endpoint) -> quint16 {
        HttpListener* listener = m_listeners.value(endpoint);
        return listener ? listener->port() : 0;
    };
    return {port(Endpoint::Main), port(Endpoint::Vehicle), port(Endpoint::Upload), port(Endpoint::Forum)};
}

QString DevServer::errorString() const
{
    return m_error;
}

// The log bounds and the two byte budgets change at once, and the upload folder and picture queue
// limits are read at each upload. Timeouts, connection count, speed floor and form size are handed
// to listeners in start(), so running ones keep the old values until the next start.
void DevServer::setSettings(const Settings& settings)
{
    m_settings = settings;
    m_log.setBounds(m_settings.requestLogSize, m_settings.requestLogBytes);
    m_unfinished.setLimit(m_settings.unfinishedRequestBytes);
    m_unsent.setLimit(m_settings.unsentReplyBytes);
}

void DevServer::setMaxImageBytes(qsizetype bytes)
{
    // uploadRefusal() gets this limit at each upload, but a running listener holds its own copy of
    // the body limit and must be told. Without a listener, start() passes it on.
    m_maxImageBytes = bytes;
    if (HttpListener* upload = m_listeners.value(Endpoint::Upload))
        upload->setMaxBodyBytes(maxBodyBytes(Endpoint::Upload));
}

qsizetype DevServer::maxBodyBytes(Endpoint endpoint) const
{
    // Room for the multipart headers and the form's other fields around the picture.
    constexpr qsizetype kAroundPicture = 64 * 1024;
    // With a picture limit of 1,000,000 bytes the upload listener takes bodies up to 1,065,536
    // bytes; uploadRefusal() then holds the picture itself to the exact limit.
    return endpoint == Endpoint::Upload ? m_maxImageBytes + kAroundPicture : m_settings.maxFormBytes;
}

void DevServer::registerMainService(const QString& code, Handler handler)
{
    // A second registration under the same code replaces the first.
    m_handlers[Endpoint::Main].insert(code, std::move(handler));
}

void DevServer::registerVehicleService(const QString& code, Handler handler)
{
    m_handlers[Endpoint::Vehicle].insert(code, std::move(handler));
}

void DevServer::registerForumOperation(const QString& operation, Handler handler)
{
    m_handlers[Endpoint::Forum].insert(operation, std::move(handler));
}

// The key is a service code, a forum operation or, for uploads, the whole request path; "*" stands
// for requests of the endpoint without a reply of their own. A reply that is only a delay slows
// the normal answer instead of replacing it.
void DevServer::setReply(Endpoint endpoint, const QString& key, const Reply& reply)
{
    m_replies[endpoint].insert(key, reply);
}

void DevServer::clearReplies()
{
    m_replies.clear();
}

bool DevServer::hasPendingReplies() const
{
    return std::any_of(m_listeners.cbegin(), m_listeners.cend(),
                       [](const HttpListener* listener) { return listener->pendingReplies() > 0; });
}

QList<ReceivedRequest> DevServer::receivedRequests() const
{
    return m_log.requests();
}

QList<ReceivedRequest> DevServer::receivedRequests(Endpoint endpoint) const
{
    QList<ReceivedRequest> result;
    for (const ReceivedRequest& request : m_log.requests())
        if (request.endpoint == endpoint)
            result.append(request);
    return result;
}

void DevServer::clearReceived()
{
    m_log.clear();
}

bool DevServer::putImage(const QString& relativePath, const QByteArray& data)
{
    // The path check comes before anything touches the disk, as it keeps the file inside the image
    // folder.
    if (!isImagePath(relativePath) || !m_imageFolder->isValid())
        return false;
    const QString path = m_imageFolder->filePath(relativePath);
    const qint64 replaced = QFileInfo(path).isFile() ? QFileInfo(path).size() : 0;
    // A file about to be overwritten does not count against the limit: with 900 bytes stored,
    // replacing 300 by 500 needs room for 1100.
    if (m_uploadedBytes - replaced + data.size() > m_settings.uploadFolderBytes)
        return false;
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Taken off only once the open has succeeded, because opening for writing empties the old
    // file. Before that, a failure leaves both file and total as they were.
    m_uploadedBytes -= replaced;
    const qint64 written = file.write(data);
    // write() returns -1 on error, which must not lower the total. A partial write is counted as
    // far as it got, though the call returns false.
    m_uploadedBytes += std::max<qint64>(written, 0);
    return written == data.size();
}

QByteArray DevServer::image(const QString& relativePath) const
{
    if (!isImagePath(relativePath))
        return {};
    // Samples win over stored files of the same path, as they do in answerUpload().
    const auto sample = sampleImages().constFind(relativePath);
    if (sample != sampleImages().constEnd())
        return sample.value();
    QFile file(m_imageFolder->filePath(relativePath));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString DevServer::imageFolder() const
{
    return m_imageFolder->path();
}

void DevServer::record(const ReceivedRequest& request)
{
    emit requestReceived(m_log.add(request));
}

// The result points into m_replies, so it must not be kept beyond a change to that map.
const Reply* DevServer::testReply(Endpoint endpoint, const QString& key) const
{
    const auto endpointReplies = m_replies.constFind(endpoint);
    if (endpointReplies == m_replies.constEnd())
        return nullptr;
    // The key is empty when a request was refused before its service was known; then just the "*"
    // reply can apply.
    if (!key.isEmpty()) {
        const auto exact = endpointReplies->constFind(key);
        if (exact != endpointReplies->constEnd())
            return &exact.value();
    }
    const auto any = endpointReplies->constFind(QStringLiteral("*"));
    return any == endpointReplies->constEnd() ? nullptr : &any.value();
}

Reply DevServer::answer(Endpoint endpoint, ReceivedRequest& request)
{
    // Reads the request first, so that the record and a test reply can use its key.
    std::optional<Reply> refusal = endpoint == Endpoint::Upload ? readUpload(request)
                                                                : readServiceRequest(endpoint, request);
    Reply reply;
    const Reply* forced = testReply(endpoint, request.key);
    // A full test reply goes before even a refusal, and then no handler runs and no picture is
    // stored.
    if (forced && !forced->isDelayOnly())
        reply = *forced;
    else if (refusal)
        reply = *refusal;
    else
        reply = endpoint == Endpoint::Upload ? answerUpload(request) : answerService(endpoint, request);
    // The delay goes on top of whatever was chosen above, refusals included.
    if (forced && forced->isDelayOnly())
        reply.withDelay(forced->delayMs());

    // Refused requests are logged too. An upload is logged here while its picture may still be
    // decoding.
    record(request);
    return reply;
}

// Returns nothing when the request is ready for answerService(), with its key set and its fields
// merged; otherwise the reply that refuses it.
std::optional<Reply> DevServer::readServiceRequest(Endpoint endpoint, ReceivedRequest& request)
{
    switch (endpoint) {
    case Endpoint::Main:
        if (request.path != kMainPath && request.path != kMainPath + QLatin1Char('/'))
            return Reply::status(404, "not found");
        break;
    case Endpoint::Vehicle:
        if (request.path != QLatin1String("/"))
            return Reply::status(404, "not found");
        break;
    case Endpoint::Forum: {
        // "/forumweb/list" gives "list"; "/forumweb/" and "/forumweb/a/b" are not found. The cut
        // is made before the prefix is checked, but its result is used only if the prefix was
        // there.
        const QString operation = request.path.mid(kForumPrefix.size());
        if (!request.path.startsWith(kForumPrefix) || operation.isEmpty() || operation.contains(QLatin1Char('/')))
            return Reply::status(404, "not found");
        // Set before the body is read, so a forum request with an unreadable body still finds its
        // own test reply. Main and vehicle requests get their key only after the body.
        request.key = operation;
        break;
    }
    // answer() sends uploads to readUpload(), so this case just completes the switch.
    case Endpoint::Upload:
        break;
    }

    const auto query = FormParser::parseUrlEncoded(request.query);
    if (!query)
        return badRequest(endpoint, QStringLiteral("unreadable query"));
    // The query goes in first and the body is merged over it, so a name found in both keeps the
    // body's value: "?service=1" with "service=2" in the body asks for service 2.
    request.fields = *query;
    const QByteArray contentType = request.header("Content-Type");
    if (!FormParser::boundaryOf(contentType).isEmpty()) {
        const auto parts = FormParser::parseMultipart(request.body, contentType);
        if (!parts)
            return badRequest(endpoint, QStringLiteral("unreadable body"));
        request.parts = *parts;
        // Parts with a file name stay in request.parts alone; handlers are given the fields and so
        // do not see them.
        for (const MultipartPart& part : request.parts)
            if (part.fileName.isEmpty())
                request.fields.insert(part.name, QString::fromUtf8(part.data));
    } else {
        const auto form = FormParser::parseUrlEncoded(request.body);
        if (!form)
            return badRequest(endpoint, QStringLiteral("unreadable body"));
        request.fields.insert(*form);
    }

    if (endpoint == Endpoint::Main)
        request.key = request.fields.value(QStringLiteral("service")).toString();
    else if (endpoint == Endpoint::Vehicle)
        request.key = request.fields.value(QStringLiteral("SERVICE")).toString();
    // Can only happen for main and vehicle requests, as an empty forum operation was turned away
    // above.
    if (request.key.isEmpty())
        return badRequest(endpoint, QStringLiteral("no service"));
    return std::nullopt;
}

std::optional<Reply> DevServer::readUpload(ReceivedRequest& request)
{
    // Uploads have no service code, so test replies and the log go by the path. It is set first so
    // that refused requests have it too.
    request.key = request.path;
    if (request.method == "GET" || request.method == "HEAD") {
        if (!request.path.startsWith(kImagePrefix))
            return Reply::status(404, "not found");
        return std::nullopt;
    }
    const auto parts = FormParser::parseMultipart(request.body, request.header("Content-Type"));
    if (!parts)
        return Reply::status(400, "not a multipart form");
    request.parts = *parts;
    for (const MultipartPart& part : request.parts)
        if (part.fileName.isEmpty())
            request.fields.insert(part.name, QString::fromUtf8(part.data));
    return std::nullopt;
}

Reply DevServer::answerService(Endpoint endpoint, ReceivedRequest& request)
{
    // Works on a copy of the handler, so the one running stays whole even if its code is
    // registered anew meanwhile. An unknown key gives an empty handler, and the bundled sample
    // reply is tried next.
    const Handler handler = m_handlers.value(endpoint).value(request.key);
    if (handler)
        return handler(request.fields);
    if (std::optional<Reply> sample = sampleReply(endpoint, request.key))
        return *sample;
    return badRequest(endpoint, QStringLiteral("unknown service ") + request.key);
}

Reply DevServer::answerUpload(ReceivedRequest& request)
{
    if (request.method != "POST") {
        const QString relativePath = request.path.mid(kImagePrefix.size());
        if (!isImagePath(relativePath))
            return Reply::status(404, "not found");
        if (sampleImages().contains(relativePath))
            return Reply::raw(sampleImages().value(relativePath), imageType(relativePath));
        // The file is opened here so that a missing one becomes a 404; the reply then takes over
        // the open file instead of its contents.
        auto file = std::make_shared<QFile>(m_imageFolder->filePath(relativePath));
        if (!file->open(QIODevice::ReadOnly))
            return Reply::status(404, "not found");
        return Reply::file(std::move(file), imageType(relativePath));
    }
    // The first part whose name starts with "fileToUpload", such as "fileToUpload1", settles the
    // reply, and later ones are not looked at.
    for (const MultipartPart& part : std::as_const(request.parts)) {
        if (!part.name.startsWith(QLatin1String("fileToUpload")))
            continue;
        if (std::optional<Reply> refusal = uploadRefusal(part.data, m_maxImageBytes))
            return *refusal;
        // Checked before the decode, so a full folder costs no decoding, and again after it.
        if (m_uploadedBytes + part.data.size() > m_settings.uploadFolderBytes)
            return Reply::status(507, "error: no room for more pictures");
        // Refuses at once when too many pictures wait, so the queue and the picture data it holds
        // stay bounded.
        if (!m_decoding.hasRoom(m_settings.pictureQueue))
            return Reply::status(503, "error: busy, try again later");
        // The lambdas hold this copy because decoding goes on after this method has returned.
        // QByteArray shares its data, so the picture's bytes are not duplicated.
        const QByteArray data = part.data;
        QFuture<bool> whole = m_decoding.run<bool>(WorkQueue::Lane::Front, [data] { return decodesWhole(data); });
        // Passing this as context runs the continuation in the server's thread, so the folder and
        // m_uploadedBytes are not touched from the workers. It is dropped if the server is
        // destroyed first.
        return Reply::toCome(whole.then(this, [this, data, fileName = part.fileName](bool decoded) {
            if (!decoded)
                return Reply::status(400, "error: not a whole picture");
            return storeUpload(data, fileName);
        }));
    }
    return Reply::status(400, "no fileToUpload part");
}

Reply DevServer::storeUpload(const QByteArray& data, const QString& fileName)
{
    // Other uploads may have been stored while this one was decoding, so the earlier check no
    // longer settles it.
    if (m_uploadedBytes + data.size() > m_settings.uploadFolderBytes)
        return Reply::status(507, "error: no room for more pictures");
    // The Id128 form is 32 hex digits without braces or dashes, so the path passes isImagePath()
    // and a new upload does not overwrite an older one. The client gets "ok:" and this path, to be
    // fetched under kImagePrefix.
    const QString relativePath = QStringLiteral("upload/%1/%2.%3")
                                     .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                                          QUuid::createUuid().toString(QUuid::Id128), imageSuffix(fileName, data));
    if (!putImage(relativePath, data))
        return Reply::status(500, "cannot store the picture");
    return Reply::raw("ok:" + relativePath.toUtf8(), "text/html; charset=utf-8");
}

Reply DevServer::badRequest(Endpoint endpoint, const QString& why)
{
    // Vehicle replies spell their field names in capitals, like the "SERVICE" field of the
    // requests.
    if (endpoint == Endpoint::Vehicle)
        return Reply::json(QVariantMap{{QStringLiteral("RESULT"), QString::fromLatin1(kBadRequestCode)},
                                       {QStringLiteral("MESSAGE"), why}});
    return Reply::json(QVariantMap{{QStringLiteral("result"), QString::fromLatin1(kBadRequestCode)},
                                   {QStringLiteral("message"), why}});
}

std::optional<Reply> DevServer::sampleReply(Endpoint endpoint, const QString& key)
{
    // The key comes from the request and becomes part of a resource path, so slashes and dots are
    // kept out of it. A key that does not match counts as having no sample.
    static const QRegularExpression safeKey(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_]+")));
    if (!safeKey.match(key).hasMatch())
        return std::nullopt;
    QFile file(QStringLiteral(":/devserver/%1/%2.json").arg(endpointName(endpoint), key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Reply::raw(file.readAll(), "application/json;charset=UTF-8");
}

} // namespace devserver
