#include "devserver/DevServer.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>

#include "devserver/HttpListener.h"
#include "devserver/SampleImages.h"
#include "devserver/ServiceCatalog.h"

namespace devserver {

namespace {

const QString kImagePrefix = QStringLiteral("/carupload/client/");
const QString kMainPath = QStringLiteral("/MingtuServer");
const QString kForumPrefix = QStringLiteral("/forumweb/");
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
    return "application/octet-stream";
}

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

}  // namespace

DevServer::DevServer(QObject* parent) : QObject(parent)
{
    const QMap<QString, QByteArray> samples = SampleImages::all();
    for (auto it = samples.begin(); it != samples.end(); ++it)
        m_images.insert(it.key(), it.value());
    registerAllServices(*this);
}

DevServer::~DevServer()
{
    stop();
}

bool DevServer::start(const Ports& ports, const QHostAddress& address)
{
    stop();
    const QHash<Endpoint, quint16> wanted = {{Endpoint::Main, ports.main},
                                             {Endpoint::Vehicle, ports.vehicle},
                                             {Endpoint::Upload, ports.upload},
                                             {Endpoint::Forum, ports.forum}};
    for (Endpoint endpoint : kEndpoints) {
        auto* listener = new HttpListener(
            endpoint, [this, endpoint](ReceivedRequest& request) { return answer(endpoint, request); }, this);
        m_listeners.insert(endpoint, listener);
        if (!listener->listen(address, wanted.value(endpoint))) {
            m_error = endpointName(endpoint) + QStringLiteral(" server, port ")
                      + QString::number(wanted.value(endpoint)) + QStringLiteral(": ")
                      + listener->errorString();
            stop();
            return false;
        }
    }
    m_error.clear();
    return true;
}

void DevServer::stop()
{
    for (HttpListener* listener : std::as_const(m_listeners)) {
        listener->close();
        listener->deleteLater();
    }
    m_listeners.clear();
}

bool DevServer::isRunning() const
{
    return !m_listeners.isEmpty();
}

Ports DevServer::ports() const
{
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

void DevServer::registerMainService(const QString& code, Handler handler)
{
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
    return m_received;
}

QList<ReceivedRequest> DevServer::receivedRequests(Endpoint endpoint) const
{
    QList<ReceivedRequest> result;
    for (const ReceivedRequest& request : m_received)
        if (request.endpoint == endpoint)
            result.append(request);
    return result;
}

void DevServer::clearReceived()
{
    m_received.clear();
}

void DevServer::putImage(const QString& relativePath, const QByteArray& data)
{
    m_images.insert(relativePath, data);
}

QByteArray DevServer::image(const QString& relativePath) const
{
    return m_images.value(relativePath);
}

const Reply* DevServer::testReply(Endpoint endpoint, const QString& key) const
{
    const auto endpointReplies = m_replies.constFind(endpoint);
    if (endpointReplies == m_replies.constEnd())
        return nullptr;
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
    if (forced && !forced->isDelayOnly())
        reply = *forced;
    else if (refusal)
        reply = *refusal;
    else
        reply = endpoint == Endpoint::Upload ? answerUpload(request) : answerService(endpoint, request);
    if (forced && forced->isDelayOnly())
        reply.withDelay(forced->delayMs());

    m_received.append(request);
    emit requestReceived(request);
    return reply;
}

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
        const QString operation = request.path.mid(kForumPrefix.size());
        if (!request.path.startsWith(kForumPrefix) || operation.isEmpty() || operation.contains(QLatin1Char('/')))
            return Reply::status(404, "not found");
        request.key = operation;
        break;
    }
    case Endpoint::Upload:
        break;
    }

    const auto query = FormParser::parseUrlEncoded(request.query);
    if (!query)
        return badRequest(endpoint, QStringLiteral("unreadable query"));
    request.fields = *query;
    const QByteArray contentType = request.header("Content-Type");
    if (!FormParser::boundaryOf(contentType).isEmpty()) {
        const auto parts = FormParser::parseMultipart(request.body, contentType);
        if (!parts)
            return badRequest(endpoint, QStringLiteral("unreadable body"));
        request.parts = *parts;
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
    if (request.key.isEmpty())
        return badRequest(endpoint, QStringLiteral("no service"));
    return std::nullopt;
}

std::optional<Reply> DevServer::readUpload(ReceivedRequest& request)
{
    request.key = request.path;
    if (request.method == "GET" || request.method == "HEAD") {
        if (!request.path.startsWith(kImagePrefix))
            return Reply::status(404, "not found");
        return std::nullopt;
    }
    if (request.method != "POST")
        return Reply::status(405, "method not allowed");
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
        const auto found = m_images.constFind(relativePath);
        if (found == m_images.constEnd())
            return Reply::status(404, "not found");
        return Reply::raw(found.value(), imageType(relativePath));
    }
    for (const MultipartPart& part : std::as_const(request.parts)) {
        if (!part.name.startsWith(QLatin1String("fileToUpload")) || part.data.isEmpty())
            continue;
        const QString relativePath = QStringLiteral("upload/%1/%2.%3")
                                         .arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")),
                                              QUuid::createUuid().toString(QUuid::Id128),
                                              imageSuffix(part.fileName, part.data));
        m_images.insert(relativePath, part.data);
        return Reply::raw("ok:" + relativePath.toUtf8(), "text/html; charset=utf-8");
    }
    return Reply::status(400, "no fileToUpload part");
}

Reply DevServer::badRequest(Endpoint endpoint, const QString& why)
{
    if (endpoint == Endpoint::Vehicle)
        return Reply::json(QVariantMap{{QStringLiteral("RESULT"), QString::fromLatin1(kBadRequestCode)},
                                       {QStringLiteral("MESSAGE"), why}});
    return Reply::json(QVariantMap{{QStringLiteral("result"), QString::fromLatin1(kBadRequestCode)},
                                   {QStringLiteral("message"), why}});
}

std::optional<Reply> DevServer::sampleReply(Endpoint endpoint, const QString& key)
{
    static const QRegularExpression safeKey(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!safeKey.match(key).hasMatch())
        return std::nullopt;
    QFile file(QStringLiteral(":/devserver/%1/%2.json").arg(endpointName(endpoint), key));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return Reply::raw(file.readAll(), "application/json;charset=UTF-8");
}

}  // namespace devserver
