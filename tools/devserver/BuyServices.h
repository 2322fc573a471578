#pragma once

#include "devserver/Reply.h"
#include "devserver/UserServices.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace devserver {

class DevServer;

// The main server's buy requests, kept per signed-in user for as long as the server runs: a new
// request (30203), the user's requests, newest first (30204), their delete (30205), the cars dealers
// recommended for one of them (30207) and a recommendation opened on the car detail page (30208).
// While a request runs, dealers of its city recommend cars of the sample market one after another,
// a few seconds apart; once its validity has passed no more come and it reads as finished (with
// recommendations) or expired. Recommendations appear when a request is read, so nothing runs in
// between. Every service needs a signed-in user (100004 otherwise); nobody sees another user's requests.
class BuyServices : public UserServices
{
    Q_OBJECT

public:
    // What one user may hold; a new request beyond it is refused with 100503.
    static constexpr int kMaxRequests = 50;
    static constexpr int kMaxPageSize = 1000;
    static constexpr int kMaxTextLength = 200;
    static constexpr int kMaxRecommendations = 12;

    // Made by registerBuyServices as a child of the server.
    explicit BuyServices(DevServer& server);

    // The buy services of that server; null when its catalog registered none.
    static BuyServices* of(const DevServer& server);

    // The first recommendation comes this long after a request is made, each further one this much later.
    void setRecommendSchedule(int firstSeconds, int intervalSeconds);
    // How many cars each new request gets in all (at most kMaxRecommendations); by default 4 to 8.
    void setRecommendationsPerRequest(int count);

    // A request of the user with the row keys given overriding the defaults; its GUID. A given
    // "addTime" (Shanghai time) is when it was made.
    QString addRequest(const QString& phone, const QVariantMap& row);
    // The user's requests as 30204 gives them, newest first.
    QVariantList requests(const QString& phone);
    // The recommendations a request has had so far, oldest first, as 30207 rows.
    QVariantList recommendations(const QString& buyGUID);

private:
    struct Request
    {
        QString owner;
        QVariantMap row; // the 30204 row keys
        qint64 madeAt = 0;
        int planned = 0;
        QVariantList cars; // the cars it will be recommended, in order
        QVariantList recommendations;
    };

    Reply submit(const QVariantMap& form);
    Reply list(const QVariantMap& form);
    Reply remove(const QVariantMap& form);
    Reply listRecommendations(const QVariantMap& form);
    Reply markRead(const QVariantMap& form);

    QString store(const QString& phone, QVariantMap row, qint64 madeAt);
    void advance(Request& request);

    int m_firstSeconds = 3;
    int m_intervalSeconds = 5;
    int m_perRequest = 0;
    QHash<QString, Request> m_requests; // by GUID
    QHash<QString, QList<QString>> m_byUser; // phone → GUIDs, oldest first
};

// Registers the buy services with the server (one call from the service catalog).
void registerBuyServices(DevServer& server);

} // namespace devserver
