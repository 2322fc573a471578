/*
 * Builds the replies a server gives, one factory for each kind. Plain answers run through raw,
 * which sets status, body and type: the map form of json turns its map into an object for the
 * other form, and result, success and busy wrap their fields in an envelope first. The rest start
 * from a default Reply and set the one member that marks their kind, so whoever sends a reply must
 * look at those marks before its status and body.
 */
#include "devserver/Reply.h"

#include <QFuture>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace devserver {

namespace {
const QByteArray kJsonType = QByteArrayLiteral("application/json;charset=UTF-8");
}

Reply Reply::json(const QJsonValue& value, int status)
{
    QByteArray body;
    // A JSON document holds an object or an array at its top, so a bare value is written inside an
    // array and the brackets are cut off: true becomes [true], then true.
    if (value.isObject())
        body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    else if (value.isArray())
        body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        body = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).chopped(1).mid(1);
    return raw(body, kJsonType, status);
}

Reply Reply::json(const QVariantMap& value, int status)
{
    return json(QJsonObject::fromVariantMap(value), status);
}

Reply Reply::result(const QString& code, const QVariantMap& fields)
{
    QVariantMap reply = fields;
    // Inserted last, so the code replaces a "result" already among the fields.
    reply.insert(QStringLiteral("result"), code);
    return json(reply);
}

Reply Reply::success(const QVariantMap& fields)
{
    return result(QStringLiteral("100000"), fields);
}

Reply Reply::busy()
{
    return result(QStringLiteral("100002"), {{QStringLiteral("message"), QStringLiteral("服务器繁忙，请稍后再试")}});
}

Reply Reply::raw(const QByteArray& body, const QByteArray& contentType, int status)
{
    Reply reply;
    reply.m_status = status;
    reply.m_body = body;
    reply.m_contentType = contentType;
    return reply;
}

Reply Reply::status(int status, const QByteArray& body)
{
    return raw(body, body.isEmpty() ? QByteArray() : QByteArrayLiteral("text/plain; charset=utf-8"), status);
}

Reply Reply::file(std::shared_ptr<QFile> file, const QByteArray& contentType)
{
    Reply reply = raw({}, contentType);
    reply.m_file = std::move(file);
    return reply;
}

Reply Reply::drop()
{
    Reply reply;
    reply.m_drop = true;
    return reply;
}

Reply Reply::delay(int ms)
{
    Reply reply;
    reply.m_delayOnly = true;
    reply.m_delayMs = ms;
    return reply;
}

Reply Reply::toCome(const QFuture<Reply>& reply)
{
    Reply later;
    // Held by pointer because a Reply cannot contain a future of its own, still incomplete type.
    later.m_toCome = std::make_shared<const QFuture<Reply>>(reply);
    return later;
}

Reply Reply::endless(Endless framing)
{
    Reply reply = raw({}, QByteArrayLiteral("application/json;charset=UTF-8"));
    reply.m_endless = framing;
    return reply;
}

Reply& Reply::withDelay(int ms)
{
    // Sets the time alone, so this reply itself is sent late, unlike one from delay.
    m_delayMs = ms;
    return *this;
}

} // namespace devserver
