#pragma once

#include "devserver/Reply.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace devserver {

class DevServer;

// The main server's car detail services over the sample market: a car's overview (30316), its
// similar cars (30317), its dealer (30318), its inspection report (30321), a viewing appointment
// (30322) and a bargain offer (30324). Overview, report and dealer are made from the car's market
// row and its dealer by fixed rules, so they agree with the list and come back the same on every
// start; reports differ from car to car (failed items, groups left out). An appointment joins the
// user's viewing appointments of the sell services (30323); offers are kept per signed-in user, the
// newest kPerUser.
class CarDetailServices : public QObject
{
    Q_OBJECT

public:
    static constexpr int kPerUser = 100;

    // Made by registerCarDetailServices as a child of the server.
    explicit CarDetailServices(DevServer& server);

    // The services of that server; null when its catalog registered none.
    static CarDetailServices* of(const DevServer& server);

    // What the services answer for a car, without going through HTTP: the 30316 and 30321 replies
    // (without "result"); empty for an unknown car.
    static QVariantMap overviewOf(const QString& carGuid);
    static QVariantMap reportOf(const QString& carGuid);

    // A user's offers (30324), oldest first, by the phone of the account that sent them: "guid",
    // "carGuid", "price" and "addTime".
    QList<QVariantMap> offersOf(const QString& phone) const;

private:
    Reply overview(const QVariantMap& form) const;
    Reply similarCars(const QVariantMap& form) const;
    Reply dealer(const QVariantMap& form) const;
    Reply report(const QVariantMap& form) const;
    Reply appoint(const QVariantMap& form);
    Reply offer(const QVariantMap& form);

    // The phone of the signed-in sender; empty when the form's keys sign in nobody.
    QString sender(const QVariantMap& form) const;
    static void keep(QList<QVariantMap>& list, const QVariantMap& entry);

    DevServer& m_server;
    QHash<QString, QList<QVariantMap>> m_offers; // by phone
};

// Registers the car detail services with the server (one call from the service catalog). The
// instalment figures of a car (30325) come with the home services.
void registerCarDetailServices(DevServer& server);

} // namespace devserver
