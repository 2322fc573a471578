#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>

#include <memory>

class QFile;
template <typename T>
class QFuture;

namespace devserver {

// What a server answers. Besides a plain answer it can be delayed, be a dropped connection
// (the socket closes without an answer), or a body that does not end. A "delay only" reply stands
// for "answer as usual, later". A reply "to come" is one still being worked out off the serving
// thread (a password hash); the connection waits for it.
class Reply
{
public:
    // How an endless body is framed: in chunks, or with no length at all (it would end with the
    // connection).
    enum class Endless { No, Chunked, UntilClose };

    Reply() = default;

    static Reply json(const QJsonValue& value, int status = 200);
    static Reply json(const QVariantMap& value, int status = 200);
    // {"result": code} plus the given fields; the main and forum servers' envelope.
    static Reply result(const QString& code, const QVariantMap& fields = {});
    static Reply success(const QVariantMap& fields = {});
    // The envelope's "server busy" failure, for work refused when its queue is full.
    static Reply busy();
    static Reply raw(const QByteArray& body, const QByteArray& contentType = "text/plain; charset=utf-8",
                     int status = 200);
    static Reply status(int status, const QByteArray& body = {});
    // A 200 whose body is the open file's content, read as the client takes it, never whole.
    static Reply file(std::shared_ptr<QFile> file, const QByteArray& contentType);
    static Reply drop();
    static Reply delay(int ms);
    // The future must finish on the serving thread (a continuation with a context object of it).
    static Reply toCome(const QFuture<Reply>& reply);
    // A 200 whose body goes on for as long as the client reads (up to kEndlessCapBytes).
    static Reply endless(Endless framing);
    static constexpr qint64 kEndlessCapBytes = qint64(2) * 1024 * 1024 * 1024;

    Reply& withDelay(int ms);

    int statusCode() const { return m_status; }
    const QByteArray& body() const { return m_body; }
    // Null unless the body is a file's.
    const std::shared_ptr<QFile>& file() const { return m_file; }
    const QByteArray& contentType() const { return m_contentType; }
    int delayMs() const { return m_delayMs; }
    bool dropsConnection() const { return m_drop; }
    bool isDelayOnly() const { return m_delayOnly; }
    bool isToCome() const { return m_toCome != nullptr; }
    const QFuture<Reply>& toCome() const { return *m_toCome; }
    Endless endless() const { return m_endless; }

private:
    int m_status = 200;
    QByteArray m_body;
    std::shared_ptr<QFile> m_file;
    QByteArray m_contentType;
    int m_delayMs = 0;
    bool m_drop = false;
    bool m_delayOnly = false;
    std::shared_ptr<const QFuture<Reply>> m_toCome;
    Endless m_endless = Endless::No;
};

} // namespace devserver
