/*
 * Runs the car detail page in a test window against a local server and checks both what it shows
 * and what it asks for. A canned reply has to be set before the request it is to answer; the page
 * is then opened, tapped or made to appear again. The server's list of received requests is shared
 * by all passes of a loop, so tests that count or index requests clear it at each pass. Since a
 * request is recorded before its answer reaches the page, checks wait on the page's own state, or
 * settle where nothing on it would change.
 */
#include "cardetail/CarDetailFixture.h"
#include "cardetail/InspectionReport.h"
#include "cardetail/MCCarInfoDetailsViewController.h"
#include "cardetail/MCRecerveRecordesCell.h"
#include "cardetail/MCReportCell.h"
#include "common/MCJianCTan.h"
#include "common/QWAlertView.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TableView.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "support/FieldEdit.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

using devserver::CarDetailServices;
using devserver::Endpoint;
using devserver::Reply;

// Steps shared by the tests below. They report trouble with EXPECT, which does not stop the
// caller, so a test that goes on to use a returned pointer has to check it for null itself.
class CarDetailPageTest : public CarDetailFixture
{
protected:
    // Shows something else over the page and comes back to it.
    void leaveAndReturn(MCCheliangGaikuangCon* page)
    {
        // An appearance is what makes the page send its requests, so covering it with a plain
        // screen and popping that screen stands for a user coming back.
        nav->pushViewController(new MCNavBaseViewController, false);
        TestDriver::processEvents();
        nav->popViewControllerAnimated(false);
        // This counts from the last clearing of the received list. On a first return it waits for
        // the new request, but on a second return two requests are already there and it passes at
        // once, so such callers wait for their own count of three.
        EXPECT_TRUE(waitUntil([&] { return requestsFor("30316").size() >= 2; }));
        EXPECT_EQ(nav->topViewController(), page);
        settle();
    }

    // The labels of the body that show this text.
    static int shownInBody(MCCheliangGaikuangCon* page, const QString& text)
    {
        TestDriver::processEvents();
        int found = 0;
        // Visibility is judged relative to the body, so a label scrolled out of sight still counts
        // while one hidden inside the body does not. A body built a second time over the first
        // would give 2 here.
        for (platform::Label* label : page->cheyuanView()->findChildren<platform::Label*>())
            found += label->text() == text && label->isVisibleTo(page->cheyuanView()) ? 1 : 0;
        return found;
    }

    // Keeps the list's own order, because callers compare whole lists to prove the order in which
    // cars were first seen.
    static QStringList similarGuids(MCCheliangGaikuangCon* page)
    {
        QStringList guids;
        for (const MCSameCarResorceFrame& frame : page->receiveArr())
            guids.append(frame.model().guid);
        return guids;
    }

    // Needs a page whose offer button is already enabled, that is, one holding an overview that
    // takes offers. Gives null when no alert came up.
    QWAlertView* openOffer(MCCheliangGaikuangCon* page)
    {
        EXPECT_TRUE(driver.tap(page->seeCar()));
        TestDriver::processEvents();
        return driver.find<QWAlertView>();
    }

    // The fold button of a report section's title bar, brought into view.
    platform::Button* foldButton(MCCheliangGaikuangCon* page, int section)
    {
        platform::TableView* table = page->reportTable();
        // Puts the section's title bar at the top of the table, so its button is on screen for the
        // search and for a tap afterwards. Some callers want only this scrolling and drop the
        // result.
        table->setContentOffset(QPointF(0, table->rectForHeaderInSection(section).top()));
        TestDriver::processEvents();
        for (platform::Button* button : table->findChildren<platform::Button*>()) {
            // The tag carries the section number, and the empty text tells the fold button from a
            // captioned button with the same tag.
            if (platform::tag(button) == section && button->text().isEmpty() && button->isVisibleTo(table))
                return button;
        }
        return nullptr;
    }

    // The table stays null until a report has arrived, so waiting for it is waiting for the reply.
    // The page is handed back so that the call can be wrapped around openCar.
    MCCheliangGaikuangCon* openReport(MCCheliangGaikuangCon* page)
    {
        EXPECT_TRUE(driver.tap(page->tabButton(2)));
        EXPECT_TRUE(waitUntil([page] { return page->reportTable() != nullptr; }));
        settle();
        return page;
    }
};

// Opened from a recommendation, back goes one screen back; from anywhere else, to the stack's first
// screen.
TEST_F(CarDetailPageTest, BackGoesOneScreenAfterARecommendationElseToTheFirst)
{
    const QString car = xianCars().first().value("guid").toString();
    // Each stack holds three screens: the window's first, a plain one and the detail page. With
    // "1" a single screen is popped and two remain; with an empty text or "0" only the first
    // remains.
    for (const auto& [readStr, screensLeft] :
         {std::pair{QStringLiteral("1"), 2}, std::pair{QString(), 1}, std::pair{QStringLiteral("0"), 1}}) {
        openWindow();
        nav->pushViewController(new MCNavBaseViewController, false);
        openCar(car, readStr, QStringLiteral("suggestion-1"));
        EXPECT_NE(driver.findText(QStringLiteral("车源详情")), nullptr);
        ASSERT_TRUE(tapBack());
        TestDriver::processEvents();
        EXPECT_EQ(nav->viewControllers().size(), screensLeft) << readStr.toStdString();
    }
}

// Each appearance asks for the overview, and after it the similar cars and, opened from a
// recommendation, the read mark; the body is rebuilt in place and the list gains nothing twice.
TEST_F(CarDetailPageTest, EveryAppearanceAsksForTheOverviewThenSimilarCarsAndTheReadMark)
{
    const QVariantMap car = xianCars().at(2);
    const QString guid = car.value("guid").toString();
    for (const bool recommended : {false, true}) {
        SCOPED_TRACE(recommended ? "from a recommendation" : "from the market");
        // The second pass would otherwise find the first pass's requests at the front of the list,
        // and the checks on first() and on the totals would read those.
        server().clearReceived();
        openWindow();
        MCCheliangGaikuangCon* page = recommended ? openCar(guid, QStringLiteral("1"), QStringLiteral("suggest-7"))
                                                  : openCar(guid);
        // The overview and the similar cars make two; a recommendation adds the read mark.
        const int expected = recommended ? 3 : 2;
        ASSERT_TRUE(waitUntil([&] { return servicesSent().size() == expected; }));
        QStringList first = servicesSent();
        // Only the overview has a fixed place. The requests after it may reach the server in
        // either order, so the rest is sorted before it is compared.
        EXPECT_EQ(first.takeFirst(), QStringLiteral("30316"));
        std::sort(first.begin(), first.end());
        EXPECT_EQ(first, recommended ? QStringList({"30208", "30317"}) : QStringList({"30317"}));
        // The whole map is compared, so a parameter too many fails as surely as one missing.
        EXPECT_EQ(requestsFor("30316").first(), (QVariantMap{{"service", "30316"}, {"guid", guid}}));
        EXPECT_EQ(requestsFor("30317").first(),
                  (QVariantMap{{"service", "30317"}, {"guid", guid}, {"id", "0"}, {"count", "10"}}));
        if (recommended) {
            EXPECT_EQ(requestsFor("30208").first(),
                      (QVariantMap{{"service", "30208"},
                                   {"clientGUID", userGUID},
                                   {"checkCode", checkCode},
                                   {"suggestGUID", "suggest-7"}}));
        }
        // The requests having been sent does not mean the rows have come; the list is noted only
        // once it is filled, or the later comparison would be against an empty one.
        ASSERT_TRUE(waitUntil([&] { return !page->receiveArr().isEmpty(); }));
        const QStringList listed = similarGuids(page);

        leaveAndReturn(page);
        // The second appearance sends the same set again: 4 requests in all from the market, 6
        // from a recommendation. The index "expected" is therefore the first request of the second
        // appearance, which has to be the overview again.
        ASSERT_TRUE(waitUntil([&] { return servicesSent().size() == 2 * expected; }));
        EXPECT_EQ(servicesSent().at(expected), QStringLiteral("30316"));
        EXPECT_EQ(requestsFor("30208").size(), recommended ? 2 : 0);
        settle();
        EXPECT_EQ(similarGuids(page), listed) << "the list gains nothing twice";
        EXPECT_FALSE(listed.contains(guid)) << "the car is not similar to itself";
        EXPECT_EQ(QSet<QString>(listed.begin(), listed.end()).size(), listed.size());
        EXPECT_EQ(shownInBody(page, car.value("title").toString()), 1) << "one body, not one per appearance";
        // Each similar car is a section of its own in the overview table, not a row of one
        // section.
        EXPECT_EQ(page->overviewTable()->numberOfSections(), listed.size());
    }
}

// Similar cars accumulate by GUID in the order first seen; the page's own car and repeats are left
// out, and a text in place of the rows changes nothing.
TEST_F(CarDetailPageTest, SimilarCarsAreListedOnceEachWithoutThePagesOwnCar)
{
    const QList<QVariantMap> cars = xianCars();
    const QString own = cars.at(0).value("guid").toString();
    auto row = [&](int i) { return QVariant(devserver::SampleMarket::row(cars.at(i))); };
    // Of the four rows sent, row 0 is the page's own car and the second row 1 is a repeat, so cars
    // 1 and 2 remain, in that order.
    server().setReply(Endpoint::Main, "30317",
                      Reply::success({{"datas", QVariantList{row(1), row(0), row(1), row(2)}}}));
    MCCheliangGaikuangCon* page = openCar(own);
    ASSERT_TRUE(waitUntil([&] { return page->receiveArr().size() == 2; }));
    EXPECT_EQ(similarGuids(page),
              QStringList({cars.at(1).value("guid").toString(), cars.at(2).value("guid").toString()}));

    // Car 2 is already listed and car 3 is new, so the list grows from two to three with car 3 at
    // its end, although the reply names it first.
    server().setReply(Endpoint::Main, "30317", Reply::success({{"datas", QVariantList{row(3), row(2)}}}));
    leaveAndReturn(page);
    ASSERT_TRUE(waitUntil([&] { return page->receiveArr().size() == 3; }));
    EXPECT_EQ(similarGuids(page).last(), cars.at(3).value("guid").toString());

    server().setReply(Endpoint::Main, "30317", Reply::success({{"datas", QString()}}));
    leaveAndReturn(page);
    // The wait inside leaveAndReturn is already met by the two earlier appearances, so the third
    // request is awaited here. The list is not expected to change, which leaves settling as the
    // only way to give the reply time to do harm.
    ASSERT_TRUE(waitUntil([&] { return requestsFor("30317").size() == 3; }));
    settle();
    EXPECT_EQ(page->receiveArr().size(), 3);

    // The rows show what their car is and open its own page.
    page->overviewScrollView()->setContentOffset(QPointF(0, page->overviewScrollView()->maximumContentOffset().y()));
    settle();
    // Section 0 is the first similar car, which is car 1, and row 0 is its cell.
    auto* cell = qobject_cast<MCRecerveRecordesCell*>(page->overviewTable()->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->title->text(), cars.at(1).value("title").toString());
    // The cell shows only the first ten characters of the date the server sends.
    EXPECT_EQ(cell->timeLbl->text(), cars.at(1).value("date").toString().left(10));
    ASSERT_TRUE(driver.tap(cell->title));
    // The window's first screen, this page and the newly opened one.
    ASSERT_TRUE(waitUntil([&] { return nav->viewControllers().size() == 3; }));
    auto* opened = qobject_cast<MCCheliangGaikuangCon*>(nav->topViewController());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->carGUID(), cars.at(1).value("guid").toString());
    // A car opened from the similar list does not count as a recommendation, so its back button
    // leads to the stack's first screen.
    EXPECT_TRUE(opened->readStr().isEmpty());
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_FALSE(page->overviewTable()->indexPathForSelectedRow().has_value()) << "coming back, nothing stays chosen";
}

// The overview table gives each similar car 236 points under the body; the scroll content is the
// screen class's fixed body height and the table.
TEST_F(CarDetailPageTest, TheOverviewTableAndContentGrowBy236ASimilarCar)
{
    const QList<QVariantMap> cars = xianCars();
    const struct
    {
        const char* screenClass;
        int similar;
        // The body height for the screen class before any similar car is added.
        qreal base;
    } cases[] = {{"4.7", 0, 2070}, {"4.7", 1, 2070}, {"4.7", 3, 2070}, {"4", 3, 2155}, {"5.5", 1, 2000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 with %2").arg(QString::fromLatin1(c.screenClass)).arg(c.similar).toStdString());
        QVariantList rows;
        // Starts at 1 because car 0 is the one being opened, and the page would leave it out of
        // its own list.
        for (int i = 1; i <= c.similar; ++i)
            rows.append(devserver::SampleMarket::row(cars.at(i)));
        server().setReply(Endpoint::Main, "30317", Reply::success({{"datas", rows}}));
        openWindow(QString::fromLatin1(c.screenClass));
        MCCheliangGaikuangCon* page = openCar(cars.at(0).value("guid").toString());
        // With no similar cars the list stays empty whether or not the reply has come, so the
        // request is awaited instead and the reply given time to settle.
        ASSERT_TRUE(waitUntil([&] { return requestsFor("30317").size() > 0; }));
        settle();
        ASSERT_EQ(page->receiveArr().size(), c.similar);
        EXPECT_EQ(page->overviewTable()->height(), 236 * c.similar);
        // The fixed height is a lower bound: a body that turns out taller counts with its real
        // height. On "4.7" with three cars and a body of at most 2070 the content is 2070 + 3 *
        // 236 = 2778.
        const qreal body = std::max(c.base, qreal(page->cheyuanView()->height()));
        EXPECT_EQ(page->overviewScrollView()->contentSize().height(), body + 236 * c.similar);
        // Without this the next pass would see this pass's request and stop waiting before its own
        // was sent.
        server().clearReceived();
    }
}

// In the driving section a phase's name stands in one column over all the phase's rows.
TEST_F(CarDetailPageTest, DrivingPhaseNamesSpanTheirRows)
{
    MCCheliangGaikuangCon* page = openReport(openCar(xianCars().at(1).value("guid").toString()));
    platform::TableView* table = page->reportTable();
    const int section = InspectionReport::kDriveSection;
    // The phases adjoin: 2 + 2 = 4, 4 + 3 = 7, 7 + 3 = 10, 10 + 5 = 15, and the last ends at 15 +
    // 4 = 19. A row added to one phase shifts the first row of all those after it.
    const struct
    {
        int first;
        int rows;
        const char* name;
    } phases[] = {{2, 2, "启动"}, {4, 3, "起步"}, {7, 3, "加速"}, {10, 5, "匀速"}, {15, 4, "减速制动"}};
    for (const auto& phase : phases) {
        SCOPED_TRACE(phase.name);
        // Brings the phase's first row to the top so that the rows below it are on screen when
        // their cells are looked up.
        table->scrollToRowAtIndexPath({section, phase.first}, platform::TableView::ScrollPosition::Top, false);
        settle();
        auto* first = qobject_cast<MCReportCell*>(table->cellForRowAtIndexPath({section, phase.first}));
        ASSERT_NE(first, nullptr);
        // The name's label is as high as all rows of its phase at 44 points each: 88 for the two
        // rows of 启动, 220 for the five of 匀速.
        EXPECT_EQ(first->lable1->geometry(), QRect(0, 0, 70, 44 * phase.rows));
        EXPECT_EQ(first->lable1->text(), QString::fromUtf8(phase.name));
        // Every row of the phase shows its stretch of the same column, so the name reads once over them.
        for (int r = phase.first + 1; r < phase.first + phase.rows; ++r) {
            auto* cell = qobject_cast<MCReportCell*>(table->cellForRowAtIndexPath({section, r}));
            ASSERT_NE(cell, nullptr) << r;
            // Positions are compared in the table's coordinates because each row has a label of
            // its own. To land on the same spot, the label in the phase's second row has to begin
            // 44 points above its cell, the one in the third row 88.
            EXPECT_EQ(cell->lable1->mapTo(table, QPoint()), first->lable1->mapTo(table, QPoint())) << r;
            EXPECT_EQ(cell->lable1->size(), first->lable1->size()) << r;
            EXPECT_EQ(cell->lable1->text(), first->lable1->text()) << r;
        }
    }
}

// The plain car source page nothing opens yet: its bar holds the title alone, with no back image and
// no right button (the root screen below has both buttons, the back one with its image).
TEST_F(CarDetailPageTest, TheCarInfoDetailsPageBarHoldsItsTitleAlone)
{
    openWindow();
    const int W = int(platform::Screen::main().width());
    // Finds a button by its exact frame within its parent, as the bar buttons have no caption to
    // search for. Gives null when no button has that frame.
    const auto barButton = [](platform::ViewController* screen, const QRect& frame) -> platform::Button* {
        for (platform::Button* button : screen->view()->findChildren<platform::Button*>()) {
            if (button->geometry() == frame)
                return button;
        }
        return nullptr;
    };
    // A control for the checks below: the same search on the first screen finds a back button that
    // does have an image, so a null image on the new page is not just a sign of having looked at
    // the wrong button.
    platform::Button* rootBack = barButton(nav->topViewController(), QRect(0, 20, 44, 44));
    ASSERT_NE(rootBack, nullptr);
    EXPECT_FALSE(rootBack->currentBackgroundImage().isNull());

    auto* page = new MCCarInfoDetailsViewController;
    nav->pushViewController(page, false);
    TestDriver::processEvents();
    EXPECT_NE(driver.findText(QStringLiteral("车源详情")), nullptr);
    platform::Button* back = barButton(page, QRect(0, 20, 44, 44));
    ASSERT_NE(back, nullptr);
    // Both states and both kinds of image are checked, since a picture left in any of the four
    // would show at rest or under a press.
    for (auto state : {platform::Button::State::Normal, platform::Button::State::Highlighted}) {
        EXPECT_TRUE(back->backgroundImage(state).isNull());
        EXPECT_TRUE(back->image(state).isNull());
    }
    // The right button still exists at its place in the bar; it is hidden and disabled, not left
    // out.
    platform::Button* right = barButton(page, QRect(W - 44, 20, 44, 44));
    ASSERT_NE(right, nullptr);
    EXPECT_FALSE(right->isVisible());
    EXPECT_FALSE(right->isEnabled());
    driver.screenshot(QStringLiteral("cardetail-carinfo-375"));
}

// No control of the body asks for the appraiser, so the test sends the body's action itself: the car
// page answers with the appraiser page, which asks for its record.
TEST_F(CarDetailPageTest, TheBodysAppraiserActionOpensTheAppraiserPage)
{
    MCCheliangGaikuangCon* page = openCar(xianCars().first().value("guid").toString());
    // The page has to be open first, because the body only raises the action and it is the page
    // that pushes the new screen.
    page->cheyuanView()->PingGushiInfo();
    TestDriver::processEvents();
    platform::ViewController* top = nav->topViewController();
    ASSERT_NE(top, page);
    // Comparing the class name through the meta object spares this test the appraiser page's
    // header.
    EXPECT_STREQ(top->metaObject()->className(), "MCPingGuShiInfoCon");
    ASSERT_TRUE(waitUntil([&] { return requestsFor("30319").size() == 1; }));
    settle();
    EXPECT_NE(driver.findText(QStringLiteral("检测师信息")), nullptr);
    EXPECT_NE(driver.findText(QStringLiteral("名称")), nullptr);
    nav->popViewControllerAnimated(false);
    TestDriver::processEvents();
    EXPECT_EQ(nav->topViewController(), page);
}

// A failed first overview leaves the retry button in place of the page, and nothing else is asked;
// the retry asks again and brings the page. A failure after an overview keeps the page it showed.
TEST_F(CarDetailPageTest, AFailedOverviewLeavesTheRetryWhichBringsThePage)
{
    const QString car = xianCars().first().value("guid").toString();
    // One failure is an answer with a result code, the other an HTTP error. Only the first comes
    // with words to look for; the empty text skips that check for the second.
    const struct
    {
        const char* name;
        Reply reply;
        QString words;
    } cases[] = {
        {"no such car", Reply::result("100600"), QStringLiteral("信息不存在")},
        {"a server fault", Reply::status(500), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server().clearReceived();
        server().setReply(Endpoint::Main, "30316", c.reply);
        openWindow();
        auto* page = new MCCheliangGaikuangCon;
        page->setCarGUID(car);
        // Marked as a recommendation on purpose: a good overview would now be followed by two more
        // requests, so finding the overview alone in the list below shows that both were held
        // back.
        page->setReadStr(QStringLiteral("1"));
        nav->pushViewController(page, false);
        ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("联网失败，点击重试")) != nullptr; }));
        if (!c.words.isEmpty()) {
            EXPECT_NE(driver.findText(c.words), nullptr);
        }
        settle();
        EXPECT_EQ(servicesSent(), QStringList({"30316"}));
        EXPECT_FALSE(page->hasOverview());
        EXPECT_FALSE(page->bottomBar()->isVisible()) << "no offer, no appointment";
        EXPECT_FALSE(page->tabButton(0)->isVisible());
        EXPECT_FALSE(page->overviewScrollView()->isVisible());
        EXPECT_EQ(driver.findText(QStringLiteral("0 万")), nullptr) << "no page of zeros";

        // From here the server answers normally again. This has to come before the tap, or the
        // retry would meet the same canned failure.
        server().clearReplies();
        waitForToasts();
        ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
        ASSERT_TRUE(waitUntil([page] { return page->hasOverview(); }));
        settle();
        EXPECT_EQ(driver.findText(QStringLiteral("联网失败，点击重试")), nullptr);
        EXPECT_TRUE(page->bottomBar()->isVisible());
        EXPECT_TRUE(page->seeCarAppointment()->isVisible());
        EXPECT_TRUE(page->overviewScrollView()->isVisible());
        // Only the first two are compared, the failed request and the retry. After the good
        // overview the similar cars and the read mark follow, and they may already be in the list.
        EXPECT_EQ(servicesSent().mid(0, 2), QStringList({"30316", "30316"}));

        // A later failure keeps what the page shows.
        server().setReply(Endpoint::Main, "30316", c.reply);
        nav->pushViewController(new MCNavBaseViewController, false);
        TestDriver::processEvents();
        nav->popViewControllerAnimated(false);
        // The failed request, the retry and this new appearance make three.
        ASSERT_TRUE(waitUntil([&] { return requestsFor("30316").size() == 3; }));
        settle();
        EXPECT_EQ(driver.findText(QStringLiteral("联网失败，点击重试")), nullptr);
        EXPECT_TRUE(page->overviewScrollView()->isVisible());
        server().clearReplies();
        close();
    }
}

// The offer: the button works only once an overview says the car takes offers; offers are decimals
// compared with the minimum as decimals; an empty, zero or malformed offer is refused with a hint.
TEST_F(CarDetailPageTest, TheBargainTakesAnOfferNotBelowTheMinimumAsDecimals)
{
    // "0" is the value that allows offers. The search gives an empty text when no sample car fits,
    // and the test stops there.
    const QString car = carWhere([](const QVariantMap& o) { return o.value("bargain") == QStringLiteral("0"); });
    ASSERT_FALSE(car.isEmpty());
    const QVariantMap overview = CarDetailServices::overviewOf(car);

    // Before the overview has come, the button waits.
    server().setReply(Endpoint::Main, "30316", Reply::delay(400));
    openWindow();
    auto* waiting = new MCCheliangGaikuangCon;
    waiting->setCarGUID(car);
    nav->pushViewController(waiting, false);
    TestDriver::processEvents();
    EXPECT_FALSE(waiting->seeCar()->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return waiting->hasOverview(); }));
    EXPECT_TRUE(waiting->seeCar()->isEnabled());
    server().clearReplies();

    // 12.5 against 12.8 proves the decimals count, as whole numbers would compare 12 with 12 and
    // let it through. The zero cases have a minimum of 0, so only the rule against zero can refuse
    // them, not the minimum.
    const struct
    {
        const char* name;
        QString bargain;
        QVariant minPrice; // invalid: none in the overview
        QString offer;
        bool sent;
        QString hint;
    } cases[] = {
        {"a car without offers", "1", "12.8", "", false, ""},
        {"no bargain key", QString(), "12.8", "", false, ""},
        {"below by a decimal", "0", "12.8", "12.5", false, "出价过低,再加一点呗..."},
        {"the minimum", "0", "12.8", "12.8", true, ""},
        {"above", "0", "12.8", "13", true, ""},
        {"two decimals above", "0", "12.8", "12.81", true, ""},
        {"nothing typed", "0", "0.5", "", false, "请输入价格"},
        {"zero", "0", "0", "0", false, "出价不能为0"},
        {"zero with decimals", "0", "0", "0.00", false, "出价不能为0"},
        {"no minimum held", "0", QVariant(), "1", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap reply = overview;
        // A null text stands for a missing key, which is a different case from a key holding "1";
        // both have to leave the button disabled.
        if (c.bargain.isNull())
            reply.remove("bargain");
        else
            reply.insert("bargain", c.bargain);
        if (c.minPrice.isValid())
            reply.insert("minPrice", c.minPrice);
        else
            reply.remove("minPrice");
        server().setReply(Endpoint::Main, "30316", Reply::success(reply));
        server().clearReceived();
        openWindow();
        MCCheliangGaikuangCon* page = openCar(car);
        if (c.bargain != QLatin1String("0")) {
            EXPECT_FALSE(page->seeCar()->isEnabled());
            continue;
        }
        ASSERT_TRUE(page->seeCar()->isEnabled());
        QWAlertView* alert = openOffer(page);
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->message(), QStringLiteral("原价: %1万").arg(reply.value("nowprice").toString()));
        driver.type(alert->txtfiled(), c.offer);
        // Button 1 sends the offer and button 0 closes the alert without sending.
        ASSERT_TRUE(driver.tap(alert->buttonArray().at(1)));
        if (!c.sent) {
            TestDriver::processEvents();
            EXPECT_EQ(alert->xianshi(), c.hint);
            EXPECT_EQ(driver.find<QWAlertView>(), alert) << "the alert stays for a better offer";
            ASSERT_TRUE(driver.tap(alert->buttonArray().at(0)));
            TestDriver::processEvents();
            EXPECT_EQ(driver.find<QWAlertView>(), nullptr);
            // A request sent by mistake would arrive a little later, so time is given before the
            // list is found empty.
            settle();
            EXPECT_TRUE(requestsFor("30324").isEmpty());
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return requestsFor("30324").size() == 1; }));
        EXPECT_EQ(requestsFor("30324").first(),
                  (QVariantMap{{"service", "30324"},
                               {"checkCode", checkCode},
                               {"clientGuid", userGUID},
                               {"carGuid", car},
                               {"price", c.offer}}));
        EXPECT_EQ(driver.find<QWAlertView>(), nullptr);
        // The request being received does not yet mean the offer was accepted, so the server's
        // stored offers are awaited as well.
        ASSERT_TRUE(waitUntil([&] { return !CarDetailServices::of(server())->offersOf("13900000009").isEmpty(); }));
        EXPECT_EQ(CarDetailServices::of(server())->offersOf("13900000009").last().value("price"), c.offer);
    }
}

// The app and the local server agree on what an offer is: what the alert lets through the server
// takes as that amount ("12." goes as 12, a third decimal is never typed), and what the server would
// refuse the alert refuses with words for what is wrong.
TEST_F(CarDetailPageTest, TheAppAndTheServerAgreeOnWhatAnOfferIs)
{
    const QString car = carWhere([](const QVariantMap& o) { return o.value("bargain") == QStringLiteral("0"); });
    ASSERT_FALSE(car.isEmpty());
    QVariantMap overview = CarDetailServices::overviewOf(car);
    // Without a minimum no amount can be too low, so acceptance depends only on how the amount is
    // written.
    overview.remove("minPrice");
    const struct
    {
        // What is typed and what is sent can differ: "12." loses its bare point and goes as "12",
        // while the last 9 of "9.999" never enters the field. "0." amounts to zero and gets the
        // hint for zero.
        const char* typed;
        const char* sent; // null: refused with the hint
        const char* hint = "";
    } cases[] = {
        {"12.", "12"},
        {"1234.", "1234"},
        {"12", "12"},
        {"12.5", "12.5"},
        {"0.5", "0.5"},
        {"9.999", "9.99"},
        {"0.", nullptr, "出价不能为0"},
        {"0", nullptr, "出价不能为0"},
        {"", nullptr, "请输入价格"},
    };
    const auto offers = [this] { return CarDetailServices::of(server())->offersOf("13900000009"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        server().setReply(Endpoint::Main, "30316", Reply::success(overview));
        server().clearReceived();
        openWindow();
        QWAlertView* alert = openOffer(openCar(car));
        ASSERT_NE(alert, nullptr);
        driver.type(alert->txtfiled(), QString::fromLatin1(c.typed));
        // The server keeps the offers of earlier passes, so acceptance shows as one more than
        // before, not as a count of one. The received requests are cleared at each pass, which is
        // why first() is right for those.
        const qsizetype before = offers().size();
        ASSERT_TRUE(driver.tap(alert->buttonArray().at(1)));
        if (!c.sent) {
            TestDriver::processEvents();
            EXPECT_EQ(alert->xianshi(), QString::fromUtf8(c.hint));
            settle();
            EXPECT_TRUE(requestsFor("30324").isEmpty());
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return offers().size() == before + 1; })) << "the server took it";
        EXPECT_EQ(requestsFor("30324").first().value("price"), QString::fromLatin1(c.sent));
        EXPECT_EQ(offers().last().value("price"), QString::fromLatin1(c.sent));
    }
}

// The price field holds an amount in 万 while it is typed: four whole digits, two decimals, a lone
// zero before the point only; a paste is held to it whole, and a deletion may not break it.
TEST_F(CarDetailPageTest, TheBargainPriceHoldsTheAmountRuleWhileItIsTyped)
{
    const QString car = carWhere([](const QVariantMap& o) { return o.value("bargain") == QStringLiteral("0"); });
    ASSERT_FALSE(car.isEmpty());
    openWindow();
    QWAlertView* alert = openOffer(openCar(car));
    ASSERT_NE(alert, nullptr);
    using enum FieldEdit::How;
    // Each entry gives the starting text, the cursor position, the kind of edit, what is entered
    // and the text expected. Typing drops just the characters that break the rule, so "12345"
    // leaves "1234", while a paste of the same is refused whole. Deleting before position 1 in
    // "1.5" would leave ".5", so nothing changes; before position 4 in "12.5" it leaves "12.",
    // which is allowed.
    const FieldEdit cases[] = {
        {"", 0, Typed, "9.999", "9.99"}, {"", 0, Typed, "12345", "1234"},  {"", 0, Typed, ".5", "5"},
        {"", 0, Typed, "00.5", "0.5"},   {"0", 1, Typed, "7", "0"},        {"1234", 4, Typed, ".56", "1234.56"},
        {"12.3", 4, Typed, ".", "12.3"}, {"12.5", 0, Typed, "9", "912.5"}, {"", 0, Pasted, "9.999", ""},
        {"", 0, Pasted, "12345", ""},    {"", 0, Pasted, "12.5", "12.5"},  {"12", 2, Pasted, "元", "12"},
        {"1.5", 1, Deleted, "", "1.5"},  {"12.5", 4, Deleted, "", "12."},  {"7", 1, Deleted, "", ""},
    };
    for (const FieldEdit& c : cases) {
        SCOPED_TRACE(c.describe());
        EXPECT_EQ(c.applyTo(alert->txtfiled(), driver), QString::fromUtf8(c.result));
    }
}

// Each refused offer puts its hint in the one line under the price, in place of the one before.
TEST_F(CarDetailPageTest, TheBargainAlertShowsOneHintLineAtATime)
{
    const QString car = carWhere([](const QVariantMap& o) { return o.value("bargain") == QStringLiteral("0"); });
    ASSERT_FALSE(car.isEmpty());
    QVariantMap reply = CarDetailServices::overviewOf(car);
    // A known minimum makes 12.5 too low whatever the sample car holds, so the second hint is
    // certain to differ from the first.
    reply.insert("minPrice", "12.8");
    server().setReply(Endpoint::Main, "30316", Reply::success(reply));
    openWindow();
    QWAlertView* alert = openOffer(openCar(car));
    ASSERT_NE(alert, nullptr);

    // The field has not been touched yet, so this first refusal is the one for an empty price.
    ASSERT_TRUE(driver.tap(alert->buttonArray().at(1)));
    EXPECT_NE(driver.findText(QStringLiteral("请输入价格")), nullptr);
    driver.type(alert->txtfiled(), QStringLiteral("12.5"));
    ASSERT_TRUE(driver.tap(alert->buttonArray().at(1)));
    EXPECT_NE(driver.findText(QStringLiteral("出价过低,再加一点呗...")), nullptr);
    EXPECT_EQ(driver.findText(QStringLiteral("请输入价格")), nullptr);
    driver.screenshot(QStringLiteral("bargain-second-hint"));

    driver.type(alert->txtfiled(), QStringLiteral("0"));
    ASSERT_TRUE(driver.tap(alert->buttonArray().at(1)));
    // A refusal that repeats the hint already showing must not add a second line, so the number of
    // matches is checked and not merely that there is one.
    EXPECT_EQ(driver.findAllText(QStringLiteral("出价过低,再加一点呗...")).size(), 1);
}

// The report tab asks for the report until one has come and never after; its rows carry the marks
// of the report's values; sections fold; "参数配置" only answers with a tip; the body's report
// button acts as the tab.
TEST_F(CarDetailPageTest, TheReportTabShowsTheReportItFetchedOnceWithItsMarksAndFolds)
{
    // Picks a car whose inspection has at least one failure in section 0 or 3, so that the marks
    // compared below are not all of the passing kind.
    const QString car = carWhere([](const QVariantMap& o) {
        const QVariantMap info = o.value("checkinfo").toMap();
        return InspectionReport::failures(info, 0) > 0 || InspectionReport::failures(info, 3) > 0;
    });
    ASSERT_FALSE(car.isEmpty());
    const QVariantMap report = CarDetailServices::reportOf(car);

    // The first request is made to fail so that the same page shows both halves of the rule: a
    // failure keeps nothing, and a success is kept for good.
    server().setReply(Endpoint::Main, "30321", Reply::result("100002"));
    MCCheliangGaikuangCon* page = openCar(car);
    ASSERT_TRUE(driver.tap(page->tabButton(2)));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("服务器异常")) != nullptr; }));
    EXPECT_EQ(page->reportTable(), nullptr);
    EXPECT_FALSE(page->jianceReportDict().has_value());
    waitForToasts();
    server().clearReplies();

    // Goes back to the overview first, so that the report tab is chosen afresh.
    ASSERT_TRUE(driver.tap(page->tabButton(0)));
    openReport(page);
    EXPECT_EQ(requestsFor("30321").size(), 2) << "a failure leaves nothing held, so the tab asks again";
    EXPECT_EQ(requestsFor("30321").last(), (QVariantMap{{"service", "30321"}, {"guid", car}}));
    EXPECT_TRUE(page->reportTable()->isVisible());
    EXPECT_FALSE(page->overviewScrollView()->isVisible());
    EXPECT_EQ(page->tempbtn(), page->tabButton(2));
    // The underline starts 20 points into its tab, and a tab is a third of the width: 2 * 375 / 3
    // + 20 = 270.
    EXPECT_EQ(page->underline()->x(), int(2 * 375 / 3.0 + 20));

    platform::TableView* table = page->reportTable();
    // Rows for each section while unfolded, the last section having none. A change to the report's
    // rows has to be followed here.
    const QList<int> counts = {37, 37, 10, 25, 19, 0};
    for (int s = 0; s < InspectionReport::kSections; ++s) {
        ASSERT_EQ(table->numberOfRowsInSection(s), counts.at(s)) << s;
        const QList<std::optional<QString>> values = InspectionReport::values(report, s);
        for (int r = 0; r < counts.at(s); ++r) {
            const InspectionReport::Row& row = InspectionReport::rows(s).at(r);
            // Picture rows are passed over, as the checks below are for rows with a mark and a
            // name.
            if (row.kind == InspectionReport::RowKind::Picture)
                continue;
            table->scrollToRowAtIndexPath({s, r}, platform::TableView::ScrollPosition::Middle, false);
            auto* cell = qobject_cast<MCReportCell*>(table->cellForRowAtIndexPath({s, r}));
            ASSERT_NE(cell, nullptr) << s << "/" << r;
            // The image view carries the name of its picture as object name. A row without a mark
            // is expected to have an empty one, so a mark left over from a cell's earlier use
            // would be caught too.
            EXPECT_EQ(cell->imageV->objectName(), InspectionReport::mark(row, values.at(r)).value_or(QString()))
                << s << "/" << r;
            if (row.kind == InspectionReport::RowKind::Item) {
                EXPECT_EQ(cell->lable2->text(), row.name);
            }
        }
    }
    // The loop leaves the table scrolled far down; the inspector and the vehicle stand at its top.
    table->setContentOffset(QPointF(0, 0));
    settle();
    EXPECT_NE(driver.findTextContaining(report.value("checkperson").toString()), nullptr);
    EXPECT_NE(driver.findText(report.value("vehicle").toString()), nullptr);
    // Stops 100 points before the footer of section 0, which brings the accident summary into view
    // below the section's last rows.
    table->setContentOffset(QPointF(0, table->rectForFooterInSection(0).top() - 100));
    settle();
    EXPECT_NE(driver.findText(report.value("accidentSummary").toString()), nullptr);

    // Folding a section hides its rows and turns its arrow; unfolding brings them back.
    ASSERT_TRUE(driver.tap(foldButton(page, 1)));
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    // The page keeps the fold state as a text for each section, with "0" for a folded one.
    EXPECT_EQ(page->CellArr().at(1), QStringLiteral("0"));
    // Called only to scroll the title bar back into view before its arrow is read; the button it
    // returns is not needed.
    foldButton(page, 1);
    EXPECT_EQ(page->sectionArrow(1)->objectName(), QStringLiteral("上下箭头"));
    ASSERT_TRUE(driver.tap(foldButton(page, 1)));
    EXPECT_EQ(table->numberOfRowsInSection(1), 37);
    foldButton(page, 1);
    EXPECT_EQ(page->sectionArrow(1)->objectName(), QStringLiteral("上下箭"));

    // The parameters tab is a tip only: afterwards no tab is chosen and the report stays.
    ASSERT_TRUE(driver.tap(page->tabButton(1)));
    TestDriver::processEvents();
    EXPECT_EQ(tip(), QStringLiteral("正在建设中..."));
    // The tip is dismissed before the next tap on the page.
    dismissTip();
    for (int tag = 0; tag < 3; ++tag)
        EXPECT_FALSE(page->tabButton(tag)->isSelected()) << tag;
    EXPECT_TRUE(table->isVisible());
    EXPECT_FALSE(page->parametersTable()->isVisible());

    ASSERT_TRUE(driver.tap(page->tabButton(0)));
    EXPECT_TRUE(page->overviewScrollView()->isVisible());
    EXPECT_FALSE(table->isVisible());
    // The button lies inside the body, so its position is translated into the scroll content.
    // Scrolling to 200 points less than that puts the button 200 points below the top edge, where
    // it can be tapped.
    const QPoint button = page->cheyuanView()->reportButton()->mapTo(page->overviewScrollView()->contentView(),
                                                                     QPoint());
    page->overviewScrollView()->setContentOffset(QPointF(0, button.y() - 200));
    settle();
    ASSERT_TRUE(driver.tap(page->cheyuanView()->reportButton()));
    EXPECT_TRUE(table->isVisible());
    EXPECT_TRUE(page->tabButton(2)->isSelected());
    settle();
    EXPECT_EQ(requestsFor("30321").size(), 2) << "a report held is never asked for again";
}

// Two report replies (the tab chosen twice before the first came) leave one report table under one
// bottom bar.
TEST_F(CarDetailPageTest, ReportsArrivingTwiceLeaveOneTableUnderOneBottomBar)
{
    const QString car = xianCars().at(4).value("guid").toString();
    // Holds the first reply back long enough for the tab to be chosen again while no report is
    // held, which is what makes the page ask twice.
    server().setReply(Endpoint::Main, "30321", Reply::delay(300));
    MCCheliangGaikuangCon* page = openCar(car);
    // The busy toast covers the tabs while the report comes; the page is asked by code instead.
    page->changeBtnClick(page->tabButton(2));
    page->changeBtnClick(page->tabButton(0));
    page->changeBtnClick(page->tabButton(2));
    ASSERT_TRUE(waitUntil([&] { return requestsFor("30321").size() == 2; }));
    ASSERT_TRUE(waitUntil([&] { return page->reportTable() != nullptr; }));
    // The wait before this ends with the first reply. The longer pause lets the second one arrive
    // too, as only then could a second table appear.
    settle(600);
    // Counted by type among the page's children, because reportTable() gives a single table and
    // would not reveal another beneath it.
    EXPECT_EQ(page->view()->findChildren<MCJianCTan*>().size(), 1);
    EXPECT_EQ(driver.findAllText(QStringLiteral("我要砍价")).size(), 1);
    EXPECT_EQ(driver.findAllText(QStringLiteral("预约看车")).size(), 1);
    const QWidget* bar = page->bottomBar();
    // Qt draws sibling widgets in the order of the parent's children, later ones on top, so the
    // bar needs the higher index to stay visible and tappable. The cast is there only because the
    // child list holds non-const pointers.
    EXPECT_GT(page->view()->children().indexOf(const_cast<QWidget*>(bar)),
              page->view()->children().indexOf(page->reportTable()))
        << "the bar lies over the report";
}

// Takes pictures to be looked at and compares nothing itself. The car is chosen to have further
// images and an enabled offer button, so those parts are filled in the pictures.
TEST_F(CarDetailPageTest, ScreenshotsOfTheOverviewAndTheReportOnNarrowAndWideScreens)
{
    const QString car = carWhere([](const QVariantMap& o) {
        return !o.value("otherImage").toList().isEmpty() && o.value("bargain") == QStringLiteral("0");
    });
    ASSERT_FALSE(car.isEmpty());
    for (const char* screenClass : {"4", "5.5"}) {
        openWindow(QString::fromLatin1(screenClass));
        MCCheliangGaikuangCon* page = openCar(car);
        settle(300);
        // The screen's width in points, used only to name the files.
        const QString width = QString::fromLatin1(screenClass) == QLatin1String("4") ? "320" : "414";
        driver.screenshot(QStringLiteral("cardetail-overview-%1").arg(width));
        page->overviewScrollView()->setContentOffset(QPointF(0, 700));
        settle();
        driver.screenshot(QStringLiteral("cardetail-overview-middle-%1").arg(width));
        // The similar cars stand at the very end of the content, below the body, so the farthest
        // offset shows them.
        page->overviewScrollView()->setContentOffset(
            QPointF(0, page->overviewScrollView()->maximumContentOffset().y()));
        settle();
        driver.screenshot(QStringLiteral("cardetail-overview-similar-%1").arg(width));
        openReport(page);
        driver.screenshot(QStringLiteral("cardetail-report-%1").arg(width));
        platform::TableView* table = page->reportTable();
        table->setContentOffset(QPointF(0, table->rectForSection(2).top()));
        settle();
        driver.screenshot(QStringLiteral("cardetail-report-body-%1").arg(width));
        table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath({2, 3}).top()));
        settle();
        driver.screenshot(QStringLiteral("cardetail-report-interior-%1").arg(width));
        table->setContentOffset(QPointF(0, table->rectForSection(4).top()));
        settle();
        driver.screenshot(QStringLiteral("cardetail-report-drive-%1").arg(width));
    }
}

} // namespace
