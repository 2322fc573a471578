/*
 * Drives the appointment records screen in the running app against a test server: a test seeds
 * appointments, opens the screen, waits for the row count, then checks cells, alerts and the
 * requests the server received. The record type is tested first by itself, without the app. The
 * helpers share m_records and read the screen through it, so openRecords has to run before them.
 * Each appointment is a table section with a single row, so a helper's index is both the section
 * and the place in dataArray.
 */
#include "common/ScreenRegistry.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/RefreshFooterView.h"
#include "sell/MCSaleCarListTableViewCell.h"
#include "sell/MCYuyueRecordesCon.h"
#include "sell/MMYuyueCarModel.h"
#include "sell/SellScreens.h"
#include "support/LayoutChecks.h"
#include "support/ListScrolling.h"
#include "support/ReadableLabels.h"

#include <QTextDocumentFragment>
#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// The spelling here has to match the rows' keys, since the values below are built from these
// names.
const char* const kKeys[] = {"addTime",     "appointcode", "appointcodestate",
                             "appointtime", "business",    "carType",
                             "city",        "date",        "driverange",
                             "guid",        "imagePath",   "licensetime",
                             "nowprice",    "pushDate",    "state",
                             "title",       "tradingcode", "tradingcodestate",
                             "vehicle",     "contactPhone"};

TEST(AppointmentRecord, TakesTheTwentyKeysOfARowAndDropsTheRest)
{
    QVariantMap row;
    // Each value carries its own key ("v-addTime" under addTime), so a getter wired to the wrong
    // key fails instead of passing by chance.
    for (const char* key : kKeys)
        row.insert(QString::fromLatin1(key), QStringLiteral("v-") + QString::fromLatin1(key));
    // A key the record doesn't know must neither fail nor disturb the values beside it.
    row.insert(QStringLiteral("added later"), QStringLiteral("x"));
    const MMYuyueCarModel full = MMYuyueCarModel::initModelWithDic(row);
    EXPECT_EQ(full.addTime(), QStringLiteral("v-addTime"));
    EXPECT_EQ(full.appointcode(), QStringLiteral("v-appointcode"));
    EXPECT_EQ(full.tradingcode(), QStringLiteral("v-tradingcode"));
    EXPECT_EQ(full.carType(), QStringLiteral("v-carType"));
    EXPECT_EQ(full.contactPhone(), QStringLiteral("v-contactPhone"));
    EXPECT_EQ(full.vehicle(), QStringLiteral("v-vehicle"));

    // An empty map still gives a usable record. isEmpty holds for null and for empty strings, so
    // either is accepted here.
    const MMYuyueCarModel empty = MMYuyueCarModel::initModelWithDic({});
    EXPECT_TRUE(empty.guid().isEmpty());
    EXPECT_TRUE(empty.state().isEmpty());
    EXPECT_TRUE(empty.nowprice().isEmpty());
}

// The seller has three appointments before a test adds its own, so the expected totals are three
// higher than the number added.
class AppointmentRecordsTest : public SellScreens
{
protected:
    // Creating the screen through the registry also tests its registered name; the cast gives null
    // if another class comes back. It starts the app too, so a second call in one test needs the
    // first app torn down.
    MCYuyueRecordesCon* openRecords(const QString& screenClass = QStringLiteral("4.7"))
    {
        // The car detail's appointment screen opens it by name.
        auto* screen = qobject_cast<MCYuyueRecordesCon*>(ScreenRegistry::create(QStringLiteral("MCYuyueRecordesCon")));
        EXPECT_NE(screen, nullptr);
        m_records = open(screen, screenClass);
        return m_records;
    }

    // Waits because the reply comes later, and gives false on timeout, so callers assert it. The
    // match is exact and succeeds at once if the count is already there: a reload that keeps the
    // count needs another condition.
    bool loaded(int rows)
    {
        return TestDriver::waitUntil([this, rows] { return m_records->dataArray().size() == rows; });
    }

    // Scrolls the section to the top and lets events run before asking for the cell, so that it is
    // on screen and can be tapped. Each call moves the table, so an earlier cell may have left the
    // screen.
    MCSaleCarListTableViewCell* row(int section)
    {
        platform::TableView* table = m_records->tableView();
        const auto at = platform::IndexPath::indexPathForRow(0, section);
        table->scrollToRowAtIndexPath(at, platform::TableView::ScrollPosition::Top, false);
        TestDriver::processEvents();
        return qobject_cast<MCSaleCarListTableViewCell*>(table->cellForRowAtIndexPath(at));
    }

    // isVisibleTo tells whether a button would show whenever its cell does, so the result doesn't
    // depend on the window. Titles come in the order listed here, and the expected lists must
    // follow it.
    static QStringList buttons(MCSaleCarListTableViewCell* cell)
    {
        QStringList shown;
        for (platform::Button* button : {cell->checkCarButton(), cell->getCarButton(), cell->canncelButton()})
            if (button->isVisibleTo(cell))
                shown << button->currentTitle();
        return shown;
    }

    // An index past the end gives an empty map, so a mistake shows as empty fields and not as a
    // crash.
    QVariantMap appointment(int section) const { return m_records->dataArray().value(section).toMap(); }

    MCYuyueRecordesCon* m_records = nullptr;
};

TEST_F(AppointmentRecordsTest, EachAppointmentShowsItsCarTimeCodesAndTheButtonsItsStateAllows)
{
    openRecords();
    ASSERT_TRUE(loaded(3));
    // Rows have arrived, so at least one list request is recorded and first() is valid. The first
    // page starts at id 0 and asks for ten rows.
    const QVariantMap request = sent(QStringLiteral("30323")).first().fields;
    EXPECT_EQ(request.value("state").toString(), QStringLiteral("3"));
    EXPECT_EQ(request.value("id").toString(), QStringLiteral("0"));
    EXPECT_EQ(request.value("count").toString(), QStringLiteral("10"));
    EXPECT_EQ(driver.findText(QStringLiteral("预约记录")) != nullptr, true);

    // Looked up by state and not by row, so the check doesn't depend on the order of the seeded
    // appointments.
    const QHash<QString, QStringList> byState{
        {"0", {"看车码", "收车码"}}, {"1", {"看车码", "收车码", "删除订单"}}, {"3", {"收车码"}}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        MCSaleCarListTableViewCell* cell = row(i);
        ASSERT_NE(cell, nullptr);
        const QVariantMap shown = appointment(i);
        EXPECT_EQ(buttons(cell), byState.value(shown.value("state").toString()));
        // The label's text is read as markup and reduced to plain text, so only the words the
        // seller sees are compared.
        EXPECT_EQ(QTextDocumentFragment::fromHtml(cell->priceLabel()->text()).toPlainText(),
                  QStringLiteral("%1 万元").arg(shown.value("nowprice").toString()));
        EXPECT_TRUE(cell->carTypeView()->isVisibleTo(cell));
    }
    EXPECT_NE(driver.findTextContaining(QStringLiteral("预约时间:")), nullptr);
    EXPECT_NE(driver.findTextContaining(QStringLiteral("订单时间: ")), nullptr);
    driver.screenshot(QStringLiteral("appointments-375"));

    // The two buttons read different fields: this one shows appointcode, the other tradingcode.
    // Each tip is dismissed so that the next message read belongs to the next tap.
    ASSERT_TRUE(driver.tap(row(0)->getCarButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("收车码:") + appointment(0).value("appointcode").toString());
    dismissTip();
    ASSERT_TRUE(driver.tap(row(0)->checkCarButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("验车码:") + appointment(0).value("tradingcode").toString());
    dismissTip();
}

TEST_F(AppointmentRecordsTest, OddRowsKeepTheirButtonsAndShowNoPriceOrBadge)
{
    // The last one added is listed first: row 0 is the state 2 appointment with the unknown car
    // type, row 1 the state 4 one with the empty price.
    sell->addAppointment(phone(), {{"state", "4"}, {"nowprice", ""}, {"carType", "萌宝专区"}});
    sell->addAppointment(phone(), {{"state", "2"}, {"carType", "不存在的类别"}});
    openRecords();
    ASSERT_TRUE(loaded(5));
    MCSaleCarListTableViewCell* other = row(0);
    EXPECT_EQ(buttons(other), (QStringList{"看车码", "收车码", "删除订单"}));
    EXPECT_FALSE(other->carTypeView()->isVisibleTo(other));
    MCSaleCarListTableViewCell* handedOver = row(1);
    EXPECT_EQ(buttons(handedOver), QStringList{"删除订单"});
    // Without a price the unit is left out as well; the known car type still shows its badge.
    EXPECT_EQ(handedOver->priceLabel()->text(), QString());
    EXPECT_TRUE(handedOver->carTypeView()->isVisibleTo(handedOver));
}

// The dealer, the order time, the mileage and the price are read whole on every phone: a dealer's name
// longer than its room takes more lines and its row grows with them.
TEST_F(AppointmentRecordsTest, DealerTimeMileageAndPriceShowWholeOnEveryPhone)
{
    const QString longDealer = QStringLiteral("西安新世纪汽车交易市场精品二手车展厅");
    sell->addAppointment(phone(),
                         {{"state", "1"},
                          {"business", longDealer},
                          {"addTime", "2026-12-17 10:20:30"},
                          {"driverange", "12.50"},
                          {"nowprice", "123.45"}});
    sell->addAppointment(phone(), {{"state", "1"}, {"business", QStringLiteral("曲江名车汇")}, {"nowprice", "3.20"}});
    // The added appointments outlive each pass, so every phone waits for the same five rows, with
    // the two added ones on top.
    for (const char* screenClass : {"3.5", "4.7", "5.5"}) {
        SCOPED_TRACE(screenClass);
        openRecords(QString::fromLatin1(screenClass));
        ASSERT_TRUE(loaded(5));
        for (int i = 0; i < 2; ++i) {
            MCSaleCarListTableViewCell* cell = row(i);
            ASSERT_NE(cell, nullptr);
            // The expected texts are built from the loaded row itself. The order time is cut to
            // its first ten characters, the day without the hour.
            const MMYuyueCarModel record = MMYuyueCarModel::initModelWithDic(appointment(i));
            for (const QString& text :
                 {record.business(), QStringLiteral("订单时间: %1").arg(record.addTime().left(10)),
                  QStringLiteral("%1 万公里").arg(record.driverange()),
                  QStringLiteral("%1 万元").arg(record.nowprice())})
                EXPECT_TRUE(ReadableLabels::showsWhole(cell, text));
            EXPECT_TRUE(ReadableLabels::check(cell));
            // The buttons stay whole in the row, under the car.
            EXPECT_LE(LayoutChecks::inWindow(cell->canncelButton()).bottom(), LayoutChecks::inWindow(cell).bottom());
        }
        driver.screenshot(QStringLiteral("appointments-long-%1").arg(QString::fromLatin1(screenClass)));
        // The delegate goes before the application, and both go before the next pass starts the
        // app on another screen class. m_records must not be used again until openRecords sets it.
        m_delegate.reset();
        m_app.reset();
        TestDriver::processEvents();
    }
}

// Scrolled down and up again and again while the rows are redrawn every second, the records keep a
// screenful of rows.
TEST_F(AppointmentRecordsTest, ScrollingAndRedrawingKeepAScreenfulOfRows)
{
    // Seven and the three already there make ten, exactly the count the first request asks for.
    for (int i = 0; i < 7; ++i)
        sell->addAppointment(phone(), {{"state", "1"}});
    openRecords();
    ASSERT_TRUE(loaded(10));

    const listscrolling::Scrolled scrolled = listscrolling::scrollDownAndUp(m_records->tableView(), 8);
    listscrolling::expectAScreenfulOfRows(scrolled);
}

TEST_F(AppointmentRecordsTest, DeletingReloadsThePartOfTheListThatWasLoaded)
{
    for (int i = 0; i < 10; ++i)
        sell->addAppointment(phone(), {{"state", "1"}});
    openRecords();
    ASSERT_TRUE(loaded(10));
    // Ten rows are held, so the further request starts at id 10 and brings the remaining three of
    // thirteen.
    m_records->tableView()->refreshView_footer()->beginRefreshing();
    ASSERT_TRUE(loaded(13));
    EXPECT_EQ(sent(QStringLiteral("30323")).last().fields.value("id").toString(), QStringLiteral("10"));

    // Read before deleting, because the reload moves later rows up.
    const QString guid = appointment(2).value("guid").toString();
    // The delay keeps the first delete running while the second is confirmed; without it the
    // second could be sent after the first had finished.
    server().setReply(Endpoint::Main, QStringLiteral("30327"), Reply::delay(300));
    ASSERT_TRUE(driver.tap(row(2)->canncelButton()));
    EXPECT_EQ(alertMessage(), QStringLiteral("是否删除订单？"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    // Another delete while this one runs sends nothing.
    ASSERT_TRUE(driver.tap(row(3)->canncelButton()));
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    // First page, further page, then the reload after the delete.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return sent(QStringLiteral("30323")).size() == 3; }));
    ASSERT_TRUE(loaded(12));
    ASSERT_EQ(sent(QStringLiteral("30327")).size(), 1);
    const QVariantMap deleted = sent(QStringLiteral("30327")).first().fields;
    EXPECT_EQ(deleted.value("guid").toString(), guid);
    // Deleting is a change of state: the request carries the guid and the new state 2.
    EXPECT_EQ(deleted.value("state").toString(), QStringLiteral("2"));
    const QVariantMap reload = sent(QStringLiteral("30323")).last().fields;
    EXPECT_EQ(reload.value("id").toString(), QStringLiteral("0"));
    // The reload asks for all thirteen rows held before, not just a page of ten, so the seller
    // keeps the loaded part; twelve come back.
    EXPECT_EQ(reload.value("count").toString(), QStringLiteral("13"));

    // A refused delete says why and leaves the list.
    server().clearReplies();
    server().setReply(Endpoint::Main, QStringLiteral("30327"), Reply::result(QStringLiteral("100502")));
    ASSERT_TRUE(driver.tap(row(0)->canncelButton()));
    ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return alertMessage() == QStringLiteral("修改失败"); }));
    EXPECT_EQ(m_records->dataArray().size(), 12);
}

TEST_F(AppointmentRecordsTest, EmptyFailedAndRetriedLists)
{
    // A successful reply without rows is not a failure: a text replaces the table, and tapping it
    // asks again.
    server().setReply(Endpoint::Main, QStringLiteral("30323"), Reply::success({{"datas", QVariantList()}}));
    openRecords();
    ASSERT_TRUE(waitForText(QStringLiteral("没有出售记录")));
    EXPECT_FALSE(m_records->tableView()->isVisible());

    // Loaded, then a further page fails: the retry starts from the first page.
    server().clearReplies();
    for (int i = 0; i < 10; ++i)
        sell->addAppointment(phone(), {{"state", "1"}});
    ASSERT_TRUE(driver.tapText(QStringLiteral("没有出售记录")));
    ASSERT_TRUE(loaded(10));
    server().setReply(Endpoint::Main, QStringLiteral("30323"), Reply::status(502));
    m_records->tableView()->refreshView_footer()->beginRefreshing();
    ASSERT_TRUE(waitForText(QStringLiteral("联网失败，点击重试")));
    server().clearReplies();
    ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
    // Waits for the table and not for ten rows, since ten were loaded before the failure and the
    // count alone would prove nothing.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return m_records->tableView()->isVisible(); }));
    EXPECT_EQ(sent(QStringLiteral("30323")).last().fields.value("id").toString(), QStringLiteral("0"));
    EXPECT_EQ(m_records->dataArray().size(), 10);
}

TEST_F(AppointmentRecordsTest, OneTimerWhileShownNoneWhenLeft)
{
    openRecords();
    ASSERT_TRUE(loaded(3));
    EXPECT_TRUE(m_records->isTicking());
    // Covering the screen must stop the timer, and uncovering it must start it again.
    homeNav()->pushViewController(new MCNavBaseViewController, false);
    TestDriver::processEvents();
    EXPECT_FALSE(m_records->isTicking());
    homeNav()->popViewControllerAnimated(false);
    TestDriver::processEvents();
    EXPECT_TRUE(m_records->isTicking());
    // A tick draws the rows again in place: the buttons stay the ones bound.
    MCSaleCarListTableViewCell* cell = row(0);
    platform::Button* before = cell->getCarButton();
    // The condition is never true, so this is a plain wait of 1100 ms, just over one tick, with
    // events still handled so that the timer can fire.
    TestDriver::waitUntil([] { return false; }, 1100);
    // Compared by address: an equal but newly made cell or button would fail.
    EXPECT_EQ(row(0), cell);
    EXPECT_EQ(cell->getCarButton(), before);
}

} // namespace
