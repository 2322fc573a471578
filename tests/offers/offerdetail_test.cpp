/*
 * Drives the screen of a single dealer's offer against the test server, together with the parser
 * that turns a position text into coordinates. The tests open the screen with an order and one of
 * its offers, then reach its rows, map, star popup and buttons through the pointer that openDetail
 * stores. Actions go in as taps, and results are read from the widgets, from the requests the
 * server received and from the state it keeps. Replies arrive later, so a check that depends on
 * one has to follow a wait.
 */
#include "OfferFixture.h"
#include "offers/MCBusinessPriceViewController.h"
#include "offers/MCCutPriceViewController.h"
#include "offers/MCEvaluateTableViewCell.h"
#include "offers/MCMapView.h"
#include "offers/MCStarView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/MapView.h"
#include "sell/MMBusinessPriceModel.h"

#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

TEST(OfferPosition, OnlyTwoNumbersWithinTheEarthsRangesMakeAPosition)
{
    // A position needs exactly two parts that are numbers, and both must fit: 95 fails as a
    // latitude since it goes past 90, and "nan,inf" has two parts that a number parser can accept
    // but no place on a map. Blanks around a part do no harm.
    const struct
    {
        const char* gps;
        std::optional<std::pair<double, double>> place;
    } cases[] = {
        {"34.26,108.94", std::pair{34.26, 108.94}},
        {" 34.26 , 108.94 ", std::pair{34.26, 108.94}},
        {"-33.86,151.2", std::pair{-33.86, 151.2}},
        {"", std::nullopt},
        {"GPS2", std::nullopt},
        {"abc,def", std::nullopt},
        {"34.26,east", std::nullopt},
        {"34.26", std::nullopt},
        {"34.26,108.94,5", std::nullopt},
        {",", std::nullopt},
        {"95,108.94", std::nullopt},
        {"20000.0,20000.0", std::nullopt},
        {"nan,inf", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gps);
        const auto place = MCBusinessPriceViewController::positionOf(QString::fromLatin1(c.gps));
        // Asserted, not expected, so that c.place is not read below when it is empty.
        ASSERT_EQ(place.has_value(), c.place.has_value());
        if (place) {
            EXPECT_DOUBLE_EQ(place->latitude, c.place->first);
            EXPECT_DOUBLE_EQ(place->longitude, c.place->second);
        }
    }
}

class OfferDetailTest : public OfferFixture
{
protected:
    // Hands over the order and the offer at index before the screen opens, then waits for its
    // table. The wait is an EXPECT because GoogleTest's ASSERT macros return without a value and
    // cannot stand in a method that returns one.
    MCBusinessPriceViewController* openDetail(const QString& order, int index,
                                              const QString& screenClass = QStringLiteral("4.7"))
    {
        auto* detail = new MCBusinessPriceViewController;
        detail->setCellCarModel(orderModel(order));
        detail->setBusinessPriceModel(MMBusinessPriceModel::initModelWithDic(offer(order, index)));
        m_detail = open(detail, screenClass);
        EXPECT_TRUE(TestDriver::waitUntil([this] { return m_detail->tableView() != nullptr; }));
        TestDriver::processEvents();
        return m_detail;
    }

    // Scrolls the row to the top and lets the events run before asking for its cell, so a row
    // beyond the screen's edge can be reached too. Inside, row is the parameter and hides the
    // method.
    platform::TableViewCell* row(int section, int row) const
    {
        m_detail->tableView()->scrollToRowAtIndexPath(platform::IndexPath::indexPathForRow(row, section),
                                                      platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        return m_detail->tableView()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(row, section));
    }

    // Null until openDetail has run, which row relies on as well.
    MCBusinessPriceViewController* m_detail = nullptr;
};

TEST_F(OfferDetailTest, TheDetailPinsTheDealerAndCountsTheOfferAsRead)
{
    const QString order = addOrder("0");
    const QVariantMap first = offer(order, 0);
    openDetail(order, 0);
    EXPECT_NE(driver.findText(QStringLiteral("商家地址：%1").arg(first.value("businessAddress").toString())), nullptr);
    // Opening the screen is enough to change the server's copy; readState "0" means read, "1"
    // unread.
    EXPECT_EQ(offer(order, 0).value("readState").toString(), "0");

    ASSERT_NE(row(1, 0), nullptr);
    MCMapView* map = m_detail->mapView();
    ASSERT_NE(map, nullptr);
    ASSERT_EQ(map->mapView()->annotations().size(), 1);
    const auto place = MCBusinessPriceViewController::positionOf(first.value("businessGPS").toString());
    ASSERT_TRUE(place.has_value());
    EXPECT_NEAR(map->mapView()->annotations().first().coordinate.latitude, place->latitude, 1e-9);
    EXPECT_NEAR(map->mapView()->centerCoordinate().longitude, place->longitude, 1e-6);
    EXPECT_EQ(map->noPositionLabel(), nullptr);
    driver.screenshot(QStringLiteral("offers-detail-map"));
}

TEST_F(OfferDetailTest, ADealerWithoutAUsablePositionGetsNoPin)
{
    const QString order = addOrder("0");
    for (const char* gps : {"abc,def", "GPS2"}) {
        SCOPED_TRACE(gps);
        // The rest of the offer stays as it was, so the position is the one thing that can keep
        // the pin away.
        QVariantMap reply = offer(order, 0);
        reply.insert("businessGPS", QString::fromLatin1(gps));
        server().setReply(Endpoint::Main, "30108", Reply::success(reply));
        openDetail(order, 0);
        ASSERT_NE(row(1, 0), nullptr);
        EXPECT_TRUE(m_detail->mapView()->mapView()->annotations().isEmpty());
        ASSERT_NE(m_detail->mapView()->noPositionLabel(), nullptr);
        EXPECT_TRUE(m_detail->mapView()->noPositionLabel()->isVisible());
        homeNav()->popViewControllerAnimated(false);
        TestDriver::processEvents();
    }
}

TEST_F(OfferDetailTest, TheRatingPopupSendsOnlyAChosenStarCount)
{
    const QString order = addOrder("0");
    openDetail(order, 1);
    ASSERT_TRUE(driver.tap(row(0, 1)));
    MCStarView* stars = m_detail->starView();
    ASSERT_TRUE(stars->isVisible());
    // No star yet: nothing to confirm.
    EXPECT_FALSE(stars->confirmButton()->isEnabled());
    // The result of this tap is not checked, as the button is disabled; what counts is that the
    // popup stays open.
    driver.tap(stars->confirmButton());
    EXPECT_TRUE(stars->isVisible());
    ASSERT_TRUE(driver.tap(stars->cancelButton()));
    EXPECT_FALSE(stars->isVisible());
    EXPECT_TRUE(sent("30116").isEmpty());

    ASSERT_TRUE(driver.tap(row(0, 1)));
    // Stars count from index 0, so at(3) is the fourth star and gives the grade "4".
    ASSERT_TRUE(driver.tap(stars->stars().at(3)));
    EXPECT_EQ(stars->gradeString(), QStringLiteral("4"));
    EXPECT_TRUE(stars->confirmButton()->isEnabled());
    driver.screenshot(QStringLiteral("offers-rating"));
    ASSERT_TRUE(driver.tap(stars->confirmButton()));
    EXPECT_FALSE(stars->isVisible());
    ASSERT_TRUE(TestDriver::waitUntil([&] { return offer(order, 1).value("grade").toString() == "4"; }));
    EXPECT_EQ(sent("30116").last().fields.value("star").toString(), "4");
    // The server may have the grade before the row shows it, so the row gets a wait of its own. It
    // is fetched anew on each try, because a reload may have put another cell there.
    ASSERT_TRUE(TestDriver::waitUntil([&] {
        auto* satisfaction = qobject_cast<MCEvaluateTableViewCell*>(row(0, 1));
        return satisfaction && satisfaction->filledStars() == 4;
    }));

    // A refused rating keeps the stars the row showed.
    server().setReply(Endpoint::Main, "30116", Reply::result("100502"));
    ASSERT_TRUE(driver.tap(row(0, 1)));
    // Two stars, unlike the four already given, so a row that took over the refused choice would
    // show 2 and fail below.
    ASSERT_TRUE(driver.tap(stars->stars().at(1)));
    ASSERT_TRUE(driver.tap(stars->confirmButton()));
    // The failure text marks that the refusal has arrived; without this wait the row could be
    // checked too early.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return overlayText() == QStringLiteral("修改失败"); }));
    EXPECT_EQ(qobject_cast<MCEvaluateTableViewCell*>(row(0, 1))->filledStars(), 4);
}

TEST_F(OfferDetailTest, TheButtonsAcceptTheOfferOrOpenTheBargain)
{
    const QString order = addOrder("0");
    openDetail(order, 0);
    ASSERT_TRUE(driver.tapText(QStringLiteral("我要议价")));
    auto* cut = dynamic_cast<MCCutPriceViewController*>(homeTop());
    ASSERT_NE(cut, nullptr);
    // The bargain is about one offer, so its screen has to receive that offer's GUID.
    EXPECT_EQ(cut->priceGUID(), offer(order, 0).value("priceGUID").toString());
    homeNav()->popViewControllerAnimated(false);
    TestDriver::processEvents();

    ASSERT_TRUE(driver.tapText(QStringLiteral("接受报价")));
    ASSERT_TRUE(driver.tapText(QStringLiteral("是")));
    ASSERT_TRUE(waitForTop([this](platform::ViewController* top) { return top != m_detail; }));
    EXPECT_EQ(serverState(order), "5");
}

TEST_F(OfferDetailTest, TheOffersTimeShowsWholeOnEveryPhone)
{
    for (const char* screenClass : {"3.5", "4.7", "5.5"}) {
        SCOPED_TRACE(screenClass);
        const QString order = addOrder("0");
        openDetail(order, 0, QString::fromLatin1(screenClass));
        ASSERT_NE(row(0, 0), nullptr);
        EXPECT_TRUE(offerTimeReadable(offer(order, 0).value("priceTime").toString()));
        // Takes the app down so that the next screen class starts with a new one. openDetail sets
        // m_detail again before it is used.
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

TEST_F(OfferDetailTest, Screenshots)
{
    for (const char* screenClass : {"3.5", "5.5"}) {
        const QString order = addOrder("0");
        openDetail(order, 0, QString::fromLatin1(screenClass));
        driver.screenshot(QStringLiteral("offers-detail-%1").arg(QString::fromLatin1(screenClass)));
        ASSERT_TRUE(driver.tap(row(0, 1)));
        ASSERT_TRUE(driver.tap(m_detail->starView()->stars().at(2)));
        driver.screenshot(QStringLiteral("offers-rating-%1").arg(QString::fromLatin1(screenClass)));
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

} // namespace
