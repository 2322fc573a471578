/*
 * Tests the requests behind the offers without opening a screen: listing, reading, accepting,
 * bargaining, the one price and rating. They go through a view model to the test server, and the
 * outcome is checked in the completion's text, in the fields the server received and in the order
 * it now holds. The helpers turn calls with a callback into plain return values, so the steps of a
 * test run in order and build on the state left by those before.
 */
#include "OfferFixture.h"
#include "platform/Gazetteer.h"
#include "sell/MMEditPriceModel.h"
#include "sell/MMGivePriceModel.h"

#include <gtest/gtest.h>

using devserver::SellServices;

namespace {

class OfferServicesTest : public OfferFixture
{
protected:
    // Returns what the request reported: "YES" when it went through, otherwise a message. Both
    // GUIDs count, since an offer that belongs to another order is refused.
    QString accept(const QString& saleGUID, const QString& priceGUID)
    {
        MMEditPriceModel model;
        model.setPriceGUID(priceGUID);
        model.setSaleGUid(saleGUID);
        return completed([&](auto done) { vm.priceEditRequest(model, done); });
    }

    // One request serves two purposes, told apart by type: "1" with an empty priceGUID names one
    // price for the whole order, "0" with an offer's GUID accepts that offer at the given price.
    QString givePrice(const QString& saleGUID, const QString& priceGUID, const QString& type, const QString& price)
    {
        MMGivePriceModel model;
        model.setSaleGUID(saleGUID);
        model.setPriceGUID(priceGUID);
        model.setType(type);
        model.setPrice(price);
        return completed([&](auto done) { vm.givePriceRequest111(model, done); });
    }

    // Sends neither saleGUID nor type; the offer's GUID is enough for the server to find the
    // order.
    QString bargain(const QString& priceGUID, const QString& price)
    {
        MMGivePriceModel model;
        model.setPriceGUID(priceGUID);
        model.setPrice(price);
        return completed([&](auto done) { vm.givePriceRequest1112(model, done); });
    }

    // A list request leaves its rows and counts here, where the tests read them once it has
    // completed.
    MCSaleCarViewModel vm;
};

TEST_F(OfferServicesTest, TheOfferListCountsTheOffersAndTheirReadingAndAcceptingOneAwaitsTheInspection)
{
    const QString order = addOrder("0");
    const QVariantList offers = sell->offers(order);
    ASSERT_GE(offers.size(), SellServices::kMinOffers);

    EXPECT_EQ(completed([&](auto done) { vm.listBusinessPrice(order, "10", "0", false, done); }), "YES");
    const QVariantMap first = sent("30107").last().fields;
    EXPECT_EQ(first.value("saleGUID").toString(), order);
    EXPECT_EQ(first.value("id").toString(), "0");
    EXPECT_EQ(vm.priceArray().size(), offers.size());
    EXPECT_EQ(vm.NOReadCount(), QString::number(offers.size()));
    // WaitCOnt is the number of offers already read: 0 now, 1 after the detail request below.
    EXPECT_EQ(vm.WaitCOnt(), "0");
    EXPECT_EQ(vm.businessCount(), QString::number(SellServices::dealerCount("陕西 西安")));

    // Reading one offer counts it as read.
    const QString priceGUID = offers.first().toMap().value("priceGUID").toString();
    EXPECT_EQ(completed([&](auto done) { vm.priceDetailedRequest(priceGUID, done); }), "YES");
    EXPECT_EQ(vm.priceDetialModel().priceGUID(), priceGUID);
    // The reading is counted on the server, so the list has to be requested again to see it.
    EXPECT_EQ(completed([&](auto done) { vm.listBusinessPrice(order, "10", "0", false, done); }), "YES");
    EXPECT_EQ(vm.WaitCOnt(), "1");

    EXPECT_EQ(accept(order, priceGUID), "YES");
    EXPECT_EQ(serverState(order), "5");
    EXPECT_EQ(sell->order(phone(), order)->value("price"), offers.first().toMap().value("price"));
    // Nothing more to accept, and no offer of another order.
    EXPECT_EQ(accept(order, offers.last().toMap().value("priceGUID").toString()), "修改失败");
    EXPECT_EQ(accept(addOrder("0"), priceGUID), "信息不存在");
}

TEST_F(OfferServicesTest, ABargainAndAOnePriceMoveTheOrderUntilTheirWindowsRunOut)
{
    qint64 now = QDateTime::currentSecsSinceEpoch();
    // The server takes its time from this variable, so adding to now lets days pass at once.
    sell->setClock([&now] { return now; });
    const QString bargained = addOrder("0");
    const QString onePrice = addOrder("0");
    const QString priceGUID = offer(bargained, 0).value("priceGUID").toString();

    // The price has limits on both sides: 0.5 and 12345 are refused, 12.5 passes.
    EXPECT_EQ(bargain(priceGUID, "0.5"), "参数名称错误");
    EXPECT_EQ(bargain(priceGUID, "12345"), "参数名称错误");
    EXPECT_EQ(bargain(priceGUID, "12.5"), "YES");
    const QVariantMap sentBargain = sent("30118").last().fields;
    EXPECT_FALSE(sentBargain.contains("saleGUID"));
    EXPECT_FALSE(sentBargain.contains("type"));
    EXPECT_EQ(serverState(bargained), "3");
    // One price only from an open order.
    EXPECT_EQ(givePrice(bargained, "", "1", "15"), "修改失败");

    EXPECT_EQ(givePrice(onePrice, "", "1", "15"), "YES");
    EXPECT_EQ(serverState(onePrice), "10");
    EXPECT_EQ(sell->order(phone(), onePrice)->value("price").toString(), "15");
    // An offer is still taken up during a one-price window.
    EXPECT_EQ(accept(onePrice, offer(onePrice, 0).value("priceGUID").toString()), "YES");
    EXPECT_EQ(serverState(onePrice), "5");

    now += SellServices::kBargainingPeriodDays * kDay;
    EXPECT_EQ(serverState(bargained), "12");

    // The negative age moves the order forward by the bargaining period, just as the clock was
    // moved above, and back by 600 seconds. To the server it is ten minutes old and still open for
    // a one price.
    const QString late = addOrder("0", 600 - SellServices::kBargainingPeriodDays * kDay);
    EXPECT_EQ(givePrice(late, "", "1", "9.9"), "YES");
    now += SellServices::kPricePeriodDays * kDay;
    EXPECT_EQ(serverState(late), "11");
}

TEST_F(OfferServicesTest, AnOfferIsAcceptedAtTheSellersOwnPriceAndRatedWithOneToFiveStars)
{
    // Offers waiting for the seller's choice.
    const QString order = addOrder("0");
    const QString priceGUID = offer(order, 1).value("priceGUID").toString();
    // Puts the order into state "2" directly, without a request.
    sell->updateOrder(order, {{"state", "2"}});
    EXPECT_EQ(givePrice(order, priceGUID, "0", "20"), "YES");
    EXPECT_EQ(serverState(order), "5");
    EXPECT_EQ(sell->order(phone(), order)->value("price").toString(), "20");

    // The rows run in order on the same offer: the refused "6", "0" and "" must leave the "4" of
    // the first row, and the last row shows that a grade can be replaced.
    const struct
    {
        const char* star;
        const char* result;
        const char* grade;
    } cases[] = {{"4", "YES", "4"},
                 {"6", "参数名称错误", "4"},
                 {"0", "参数名称错误", "4"},
                 {"", "参数名称错误", "4"},
                 {"1", "YES", "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.star);
        MMEditPriceModel model;
        model.setPriceGUID(priceGUID);
        // The number of stars travels in the model's message and reaches the server as the field
        // star.
        model.setMessage(QString::fromLatin1(c.star));
        EXPECT_EQ(completed([&](auto done) { vm.priceEditRequest1(model, done); }), QString::fromUtf8(c.result));
        EXPECT_EQ(offer(order, 1).value("grade").toString(), QString::fromLatin1(c.grade));
    }
    const QVariantMap rating = sent("30116").last().fields;
    EXPECT_EQ(rating.value("star").toString(), "1");
    EXPECT_FALSE(rating.contains("saleGUID"));
}

TEST_F(OfferServicesTest, DealersOfferFromTheOrdersCityEachFromAnotherDealer)
{
    for (const char* city : {"陕西 西安", "江苏 南京", "广东 东莞", "新疆 克拉玛依"}) {
        SCOPED_TRACE(city);
        const QString order = addOrder("0", 600, {{"city", QString::fromUtf8(city)}});
        const std::optional<platform::Gazetteer::Match> place = platform::Gazetteer::shared().find(
            QString::fromUtf8(city));
        ASSERT_TRUE(place.has_value());
        QSet<QString> dealers;
        for (const QVariant& each : sell->offers(order)) {
            const QStringList gps = each.toMap().value("businessGPS").toString().split(',');
            ASSERT_EQ(gps.size(), 2);
            const platform::Location at{gps.at(0).toDouble(), gps.at(1).toDouble(), {}};
            EXPECT_LT(at.distanceFromLocation(place->seat), 30000);
            dealers.insert(each.toMap().value("businessGUID").toString());
        }
        // A set keeps a GUID once, so equal sizes mean that no dealer offers twice.
        EXPECT_EQ(dealers.size(), sell->offers(order).size());
    }
}

} // namespace
