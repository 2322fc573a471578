#pragma once

#include "devserver/Reply.h"
#include "devserver/UserServices.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace devserver {

class DevServer;

// The main server's sale orders and viewing appointments, kept per signed-in user for as long as the
// server runs: the sell progress (30101), a new order from the vehicle form (30103), its photos
// (30104), the seller's orders (30105), cancel and delete (30112), the viewing appointments (30323:
// those booked on car detail pages, newest first, then a few sample ones per user) and their delete
// (30327). An order shows in the list once its photos are
// attached; it is then open for offers for a day, during which a few dealers of its city (or of the
// dealer table) make offers one after another. Once the day is over it waits for the seller to accept
// an offer for another day, or expires without any; a bargaining or one-price window that runs out
// expires too. States move on when an order is read, so nothing
// runs in between. Every service needs a signed-in user (100004 otherwise).
class SellServices : public UserServices
{
    Q_OBJECT

public:
    static constexpr int kPeriodDays = 1;
    static constexpr int kAcceptPeriodDays = 2;
    static constexpr int kBargainingPeriodDays = 3;
    static constexpr int kPricePeriodDays = 3;
    // What one user may hold; a new order beyond it is refused with 100503.
    static constexpr int kMaxOrders = 50;
    static constexpr int kMaxAppointments = 50;
    static constexpr int kMaxPageSize = 100;
    static constexpr int kMaxTextLength = 200;
    static constexpr int kMinOffers = 3;
    static constexpr int kMaxOffers = 5;

    // Made by registerSellServices as a child of the server.
    explicit SellServices(DevServer& server);

    // The sell services of that server; null when its catalog registered none.
    static SellServices* of(const DevServer& server);

    // The first offer comes this long after an order is listed, each further one this much later.
    void setOfferSchedule(int firstOfferSeconds, int offerIntervalSeconds);

    // A listed order of the user with the row keys given overriding the defaults; its GUID. A given
    // "addTime" (Shanghai time) is when it was listed.
    QString addOrder(const QString& phone, const QVariantMap& row);
    // The user's listed orders as 30105 gives them, newest first.
    QVariantList orders(const QString& phone);
    // The offers an order has had so far, oldest first: priceGUID, businessGUID, businessName,
    // businessAddress, businessGPS (latitude first), imagePath, price, priceTime, readState ("1" new),
    // grade. Empty for an unknown order.
    QVariantList offers(const QString& saleGUID);
    // The user's listed order as 30105 gives it, brought up to date; none when it is not the user's.
    std::optional<QVariantMap> order(const QString& phone, const QString& saleGUID);
    // The user's order that holds the offer; empty when none does.
    QString orderOfOffer(const QString& phone, const QString& priceGUID);
    // Sets row keys of an order (its state, its price).
    void updateOrder(const QString& saleGUID, const QVariantMap& changes);
    // Sets keys of one offer of an order; false when the order has no such offer.
    bool updateOffer(const QString& saleGUID, const QString& priceGUID, const QVariantMap& changes);
    // How many dealers make offers on the orders of a city ("陕西 西安").
    static int dealerCount(const QString& city);

    // The form answers and photo paths an order was made with (30103 and 30104 keys).
    QVariantMap submission(const QString& saleGUID) const;

    // A viewing appointment of the user with the row keys given overriding the defaults; its GUID.
    QString addAppointment(const QString& phone, const QVariantMap& row);
    QVariantList appointments(const QString& phone);

private:
    struct Order
    {
        QString owner;
        QVariantMap row; // the 30105 row keys
        QVariantMap submitted; // the 30103 answers and the 30104 paths
        bool listed = false;
        qint64 listedAt = 0;
        QVariantList offers;
    };
    struct Seller
    {
        QList<QString> orders; // GUIDs, oldest first
        QVariantList appointments;
        bool seeded = false;
    };

    Reply progress(const QVariantMap& form);
    Reply submit(const QVariantMap& form);
    Reply attachPhotos(const QVariantMap& form);
    Reply listOrders(const QVariantMap& form);
    Reply changeOrder(const QVariantMap& form);
    Reply listAppointments(const QVariantMap& form);
    Reply changeAppointment(const QVariantMap& form);

    Seller& seller(const QString& phone);
    Order* ownOrder(const QString& phone, const QString& guid);
    void dropOrder(const QString& phone, const QString& guid);
    void advance(Order& order);
    void listOrder(Order& order, qint64 at);
    QVariantMap makeOffer(const Order& order, int index, qint64 at) const;

    int m_firstOfferSeconds = 20;
    int m_offerIntervalSeconds = 60;
    QHash<QString, Order> m_orders; // by GUID
    QHash<QString, Seller> m_sellers; // by phone
};

// Registers the sell services with the server (one call from the service catalog).
void registerSellServices(DevServer& server);

} // namespace devserver
