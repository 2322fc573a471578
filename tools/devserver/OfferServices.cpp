/*
 * Lets a signed-in seller read, rate, counter and accept the dealer offers on a sale order. Orders
 * and offers stay with SellServices, and only two use counters live here. A handler checks the
 * login, then the form's values, then the record and last, where it matters, the order's state,
 * and it changes nothing until these have passed. Bargaining moves an order from "0" or "2" to
 * "3", a one-price request from "0" to "10", and acceptance from "0", "2", "3" or "10" to "5", a
 * state from which none of these moves is allowed.
 */
#include "devserver/OfferServices.h"

#include "devserver/AccountServices.h"
#include "devserver/DevServer.h"
#include "devserver/Reply.h"
#include "devserver/SellServices.h"
#include "devserver/ServiceForm.h"

#include <QObject>
#include <QRegularExpression>

#include <algorithm>

namespace devserver {

namespace {

constexpr qint64 kMaxPageSize = 100;

// States in which the seller may still take up an offer or answer it.
const QStringList kAcceptable = {QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("10")};
const QStringList kBargainable = {QStringLiteral("0"), QStringLiteral("2")};

// How many sellers had used each function before this server started; every use adds one.
constexpr int kEarlierBargains = 1268;
// Added to the uses since the start: after two one-price orders, figures reports 438.
constexpr int kEarlierOnePrices = 436;

// An amount in 万元 as the app's entry row allows it.
bool isAmount(const QString& text)
{
    // Accepts 1 to 9999.99 with at most two decimals: "12", "12." and "12.50" pass, while "0.5",
    // "08" and "10000" do not. The pattern is anchored, so the whole text must match, and static,
    // so it is built once.
    static const QRegularExpression amount(
        QRegularExpression::anchoredPattern(QStringLiteral("[1-9][0-9]{0,3}(\\.[0-9]{0,2})?")));
    return amount.match(text).hasMatch();
}

// Gives a copy, or an empty map when the GUID is not in the list; a change to the stored offer has
// to go through SellServices::updateOffer.
QVariantMap offerOf(const QVariantList& offers, const QString& priceGUID)
{
    for (const QVariant& each : offers)
        if (each.toMap().value(QStringLiteral("priceGUID")).toString() == priceGUID)
            return each.toMap();
    return {};
}

// Copies just these keys, so bookkeeping such as readState and bargainPrice stays out of the
// reply. A key the offer lacks is still inserted, with an invalid value.
QVariantMap detailOf(const QVariantMap& offer)
{
    QVariantMap detail;
    for (const char* key :
         {"imagePath", "businessName", "businessAddress", "businessGPS", "priceTime", "price", "priceGUID", "grade"})
        detail.insert(QString::fromLatin1(key), offer.value(QString::fromLatin1(key)));
    return detail;
}

// The registered callbacks hold a pointer to this object, so it must live as long as the server
// may call them; as the server's child it is deleted with the server.
class OfferServices : public QObject
{
public:
    OfferServices(DevServer& server, SellServices& sell)
        : QObject(&server)
        , m_server(server)
        , m_sell(sell)
    {
        const auto add = [&server, this](const char* code, Reply (OfferServices::*handler)(const QVariantMap&)) {
            server.registerMainService(QString::fromLatin1(code),
                                       [this, handler](const QVariantMap& form) { return (this->*handler)(form); });
        };
        add("30107", &OfferServices::list);
        add("30108", &OfferServices::detail);
        add("30111", &OfferServices::givePrice);
        add("30116", &OfferServices::rate);
        add("30117", &OfferServices::figures);
        add("30118", &OfferServices::bargain);
        add("30119", &OfferServices::accept);
    }

private:
    SellServices* sell() const { return &m_sell; }

    // Empty both when nobody is signed in and when the server has no account services, so the
    // handlers answer kNotLoggedIn to either.
    QString signedIn(const QVariantMap& form) const
    {
        AccountServices* accounts = AccountServices::of(m_server);
        return accounts ? accounts->signedInPhone(form) : QString();
    }

    // The user's order holding the offer the form names, with that offer; empty GUID when none.
    struct Found
    {
        QString saleGUID;
        QVariantMap order;
        QVariantMap offer;
    };
    // Goes from the offer's GUID to the order holding it, asking with the user's phone. The order
    // and the offer are copies from the moment of the call and do not follow later updates.
    std::optional<Found> findOffer(const QString& phone, const QString& priceGUID) const
    {
        const QString saleGUID = sell()->orderOfOffer(phone, priceGUID);
        if (saleGUID.isEmpty())
            return std::nullopt;
        const std::optional<QVariantMap> order = sell()->order(phone, saleGUID);
        if (!order)
            return std::nullopt;
        return Found{saleGUID, *order, offerOf(sell()->offers(saleGUID), priceGUID)};
    }

    static QString stateOf(const QVariantMap& order) { return order.value(QStringLiteral("state")).toString(); }

    // Both counts come from the order, not from the number of rows, and are the same in each row
    // and in the reply itself.
    Reply list(const QVariantMap& form)
    {
        const QString phone = signedIn(form);
        if (phone.isEmpty())
            return Reply::result(kNotLoggedIn);
        const PageRequest asked = PageRequest::of(form);
        if (!asked.isValid(kMaxPageSize))
            return Reply::result(kBadRequest);
        const QString saleGUID = field(form, QStringLiteral("saleGUID"));
        // offers() takes only the order's GUID, so this lookup with the phone is what ties the
        // request to the signed-in user.
        const std::optional<QVariantMap> order = sell()->order(phone, saleGUID);
        if (!order)
            return Reply::result(kNoSuchRecord);
        QVariantList offers = sell()->offers(saleGUID);
        // Reversed before paging, so the first page starts with the last offer of the stored list.
        std::reverse(offers.begin(), offers.end());
        const QString total = order->value(QStringLiteral("totalCount")).toString();
        const QString read = order->value(QStringLiteral("readCount")).toString();
        QVariantList rows;
        for (const QVariant& each : asked.rows(offers)) {
            const QVariantMap offer = each.toMap();
            rows.append(QVariantMap{{QStringLiteral("imagePath"), offer.value(QStringLiteral("imagePath"))},
                                    {QStringLiteral("businessName"), offer.value(QStringLiteral("businessName"))},
                                    {QStringLiteral("priceTime"), offer.value(QStringLiteral("priceTime"))},
                                    {QStringLiteral("price"), offer.value(QStringLiteral("price"))},
                                    {QStringLiteral("priceGUID"), offer.value(QStringLiteral("priceGUID"))},
                                    {QStringLiteral("readState"), offer.value(QStringLiteral("readState"))},
                                    {QStringLiteral("totalCount"), total},
                                    {QStringLiteral("readCount"), read}});
        }
        return Reply::success(
            {{QStringLiteral("datas"), rows},
             {QStringLiteral("totalCount"), total},
             {QStringLiteral("readCount"), read},
             {QStringLiteral("businessCount"),
              QString::number(SellServices::dealerCount(order->value(QStringLiteral("city")).toString()))}});
    }

    Reply detail(const QVariantMap& form)
    {
        const QString phone = signedIn(form);
        if (phone.isEmpty())
            return Reply::result(kNotLoggedIn);
        const QString priceGUID = field(form, QStringLiteral("priceGUID"));
        const std::optional<Found> found = findOffer(phone, priceGUID);
        if (!found)
            return Reply::result(kNoSuchRecord);
        // A readState of "0" means read. The stored offer is changed, not just the reply, so that
        // a later list request finds it.
        sell()->updateOffer(found->saleGUID, priceGUID, {{QStringLiteral("readState"), QStringLiteral("0")}});
        QVariantMap offer = found->offer;
        offer.insert(QStringLiteral("readState"), QStringLiteral("0"));
        return Reply::success(detailOf(offer));
    }

    // The order's state is not looked at, so an offer can be rated before or after acceptance. The
    // grade is stored as text, "1" to "5", and comes back in detail.
    Reply rate(const QVariantMap& form)
    {
        const QString phone = signedIn(form);
        if (phone.isEmpty())
            return Reply::result(kNotLoggedIn);
        const qint64 stars = wholeNumber(form, QStringLiteral("star"));
        if (stars < 1 || stars > 5)
            return Reply::result(kBadRequest);
        const QString priceGUID = field(form, QStringLiteral("priceGUID"));
        const std::optional<Found> found = findOffer(phone, priceGUID);
        if (!found)
            return Reply::result(kNoSuchRecord);
        sell()->updateOffer(found->saleGUID, priceGUID, {{QStringLiteral("grade"), QString::number(stars)}});
        return Reply::success();
    }

    // The type only chooses the counter, "0" for bargains and "1" for one-price orders;
    // highestPrice is worked out alike for both.
    Reply figures(const QVariantMap& form)
    {
        const QString phone = signedIn(form);
        if (phone.isEmpty())
            return Reply::result(kNotLoggedIn);
        const QString type = field(form, QStringLiteral("type"));
        if (type != QLatin1String("0") && type != QLatin1String("1"))
            return Reply::result(kBadRequest);
        const QString saleGUID = field(form, QStringLiteral("saleGUID"));
        if (!sell()->order(phone, saleGUID))
            return Reply::result(kNoSuchRecord);
        // The platform buys a little above the best dealer offer so far.
        double best = 0;
        for (const QVariant& each : sell()->offers(saleGUID))
            best = std::max(best, each.toMap().value(QStringLiteral("price")).toString().toDouble());
        const int used = type == QLatin1String("0") ? kEarlierBargains + m_bargains : kEarlierOnePrices + m_onePrices;
        // A best offer of 10.00 gives "10.30". Without a price above 0 the field is sent empty
        // rather than as "0.00".
        return Reply::success(
            {{QStringLiteral("conut"), QString::number(used)},
             {QStringLiteral("highestPrice"), best > 0 ? QString::number(best * 1.03, 'f', 2) : QString()}});
    }

    Reply bargain(const QVariantMap& form)
    {
        const QString phone = signedIn(form);
        if (phone.isEmpty())
            return Reply::result(kNotLoggedIn);
        const QString price = field(form, QStringLiteral("price"));
        if (!isAmount(price))
            return Reply::result(kBadRequest);
        const QString priceGUID = field(form, QStringLiteral("priceGUID"));
        const std::optional<Found> found = findOffer(phone, priceGUID);
        if (!found)
            return Reply::result(kNoSuchRecord);
        // Tested before either update, so a refused bargain leaves the offer, the order and the
        // counter as they were. An order already in state "3" is refused here.
        if (!kBargainable.contains(stateOf(found->order)))
            return Reply::result(kChangeRefused);
        sell()->updateOffer(found->saleGUID, priceGUID, {{QStringLiteral("bargainPrice"), price}});
        sell()->updateOrder(found->saleGUID, {{QStringLiteral("state"), QStringLiteral("3")}});
        ++m_bargains;
        return Reply::success(detailOf(found->offer));
    }

    // Serves two requests told apart by type: "1" turns the order into a one-price order without
    // naming an offer, and "0" accepts a named offer at the price sent in the form.
    Reply givePrice(const QVariantMap& form)
    {
        const QString phone = signedIn(form);
        if (phone.isEmpty())
            return Reply::result(kNotLoggedIn);
        const QString type = field(form, QStringLiteral("type"));
        const QString price = field(form, QStringLiteral("price"));
        if ((type != QLatin1String("0") && type != QLatin1String("1")) || !isAmount(price))
            return Reply::result(kBadRequest);
        const QString saleGUID = field(form, QStringLiteral("saleGUID"));
        const std::optional<QVariantMap> order = sell()->order(phone, saleGUID);
        if (!order)
            return Reply::result(kNoSuchRecord);
        if (type == QLatin1String("1")) {
            // A one-price order answers no particular offer; only an open order may become one.
            if (stateOf(*order) != QLatin1String("0"))
                return Reply::result(kChangeRefused);
            sell()->updateOrder(saleGUID,
                                {{QStringLiteral("state"), QStringLiteral("10")}, {QStringLiteral("price"), price}});
            ++m_onePrices;
            return Reply::success();
        }
        const QString priceGUID = field(form, QStringLiteral("priceGUID"));
        // The form names the order and the offer separately; without this test an offer on another
        // order could be recorded as the accepted one.
        if (sell()->orderOfOffer(phone, priceGUID) != saleGUID)
            return Reply::result(kNoSuchRecord);
        // State "10" is among these, so a one-price order can still accept an offer, and the price
        // sent then replaces its one price.
        if (!kAcceptable.contains(stateOf(*order)))
            return Reply::result(kChangeRefused);
        sell()->updateOrder(saleGUID,
                            {{QStringLiteral("state"), QStringLiteral("5")},
                             {QStringLiteral("price"), price},
                             {QStringLiteral("acceptedPriceGUID"), priceGUID}});
        return Reply::success(detailOf(offerOf(sell()->offers(saleGUID), priceGUID)));
    }

    // Unlike givePrice, this reads no price from the form: the order gets the price the offer
    // carries.
    Reply accept(const QVariantMap& form)
    {
        const QString phone = signedIn(form);
        if (phone.isEmpty())
            return Reply::result(kNotLoggedIn);
        const QString priceGUID = field(form, QStringLiteral("priceGUID"));
        const std::optional<Found> found = findOffer(phone, priceGUID);
        // The offer's GUID alone finds the order, so the saleGUID sent is a cross-check, and a
        // mismatch is answered like an unknown record.
        if (!found || found->saleGUID != field(form, QStringLiteral("saleGUID")))
            return Reply::result(kNoSuchRecord);
        if (!kAcceptable.contains(stateOf(found->order)))
            return Reply::result(kChangeRefused);
        sell()->updateOffer(found->saleGUID, priceGUID, {{QStringLiteral("readState"), QStringLiteral("0")}});
        sell()->updateOrder(found->saleGUID,
                            {{QStringLiteral("state"), QStringLiteral("5")},
                             {QStringLiteral("price"), found->offer.value(QStringLiteral("price"))},
                             {QStringLiteral("acceptedPriceGUID"), priceGUID}});
        return Reply::success();
    }

    DevServer& m_server;
    SellServices& m_sell;
    // Uses since this object was made. They are not saved, and only requests that pass every check
    // add to them.
    int m_bargains = 0;
    int m_onePrices = 0;
};

} // namespace

// The sell services must be registered first; otherwise none of the offer services is added. The
// new object is not kept here because the server, as its parent, owns it.
void registerOfferServices(DevServer& server)
{
    // The offers live on the sell services' orders; without those there is nothing to answer.
    if (SellServices* sell = SellServices::of(server))
        new OfferServices(server, *sell);
}

} // namespace devserver
