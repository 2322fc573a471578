#pragma once

#include "platform/HttpClient.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkReply;
class QTimer;

namespace platform {

// One running request: owns the reply's outcome, its time-out and its tie to the context.
// The body is read as it arrives and never grows past its bound.
class HttpExchange
{
public:
    static std::shared_ptr<HttpExchange> start(QNetworkReply* reply, QObject* context, HttpClient::Done done,
                                               HttpClient::Progress progress, int timeoutMs, qint64 maxReplyBytes);

    HttpExchange(QNetworkReply* reply, QObject* context, HttpClient::Done done, HttpClient::Progress progress,
                 qint64 maxReplyBytes);

    void cancel();
    bool isRunning() const { return m_running; }

private:
    void finish();
    void timeOut();
    void headersArrived();
    void readBody();
    // Stops the exchange; it finishes as a failure that says why.
    void refuse(const QString& reason);
    bool contextGone() const { return m_hasContext && !m_context; }

    QPointer<QNetworkReply> m_reply;
    QPointer<QObject> m_context;
    bool m_hasContext;
    HttpClient::Done m_done;
    HttpClient::Progress m_progress;
    qint64 m_maxReplyBytes;
    QByteArray m_body;
    QTimer* m_timer = nullptr;
    bool m_running = true;
    bool m_timedOut = false;
    QString m_refusal;
};

} // namespace platform
