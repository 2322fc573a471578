#pragma once

#include <QPointer>

#include <memory>

#include "platform/HttpClient.h"

class QNetworkReply;
class QTimer;

namespace platform {

// One running request: owns the reply's outcome, its time-out and its tie to the context.
class HttpExchange {
public:
    static std::shared_ptr<HttpExchange> start(QNetworkReply* reply, QObject* context,
                                               HttpClient::Done done, HttpClient::Progress progress,
                                               int timeoutMs);

    HttpExchange(QNetworkReply* reply, QObject* context, HttpClient::Done done,
                 HttpClient::Progress progress);

    void cancel();
    bool isRunning() const { return m_running; }

private:
    void finish();
    void timeOut();
    void moved();
    bool contextGone() const { return m_hasContext && !m_context; }

    QPointer<QNetworkReply> m_reply;
    QPointer<QObject> m_context;
    bool m_hasContext;
    HttpClient::Done m_done;
    HttpClient::Progress m_progress;
    QTimer* m_timer = nullptr;
    bool m_running = true;
    bool m_timedOut = false;
};

}  // namespace platform
