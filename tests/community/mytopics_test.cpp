/*
 * Drives the page of the user's own topics against the local forum server. The fixture links the
 * account, topics are put straight into the forum, and the page is then pushed and read through
 * its accessors. Linking and adding come before the push, so that the first load already finds the
 * topics. Replies arrive asynchronously, so the tests wait for a result on the page before they
 * compare values. The counter texts are checked through a static function, with neither page nor
 * server.
 */
#include "CommunityFixture.h"
#include "common/PQTableView.h"
#include "community/MCButtonTheDay.h"
#include "community/MCFamilyGroupCell.h"
#include "community/MCMySayController.h"
#include "community/MCPublishController.h"
#include "platform/RefreshFooterView.h"
#include "platform/RefreshHeaderView.h"
#include "platform/Screen.h"

#include <QLabel>

using devserver::Endpoint;
using devserver::ForumServices;
using devserver::Reply;

namespace {

class MyTopicsTest : public CommunityFixture
{
protected:
    void addTopics(int count)
    {
        // Contents count from 1, so addTopics(3) gives 我的第1条 to 我的第3条; the empty list at the end
        // means a topic without pictures.
        for (int i = 0; i < count; ++i)
            ForumServices::of(server())->addTopic(phone(), QStringLiteral("我的第%1条").arg(i + 1), {});
    }
};

TEST_F(MyTopicsTest, HeaderShowsTheProfileAndCountersAndTheTopicsHideTheirButtons)
{
    linkForum();
    addTopics(3);
    auto* page = push(new MCMySayController);
    // Waits for the counter as well as the rows: the rows alone would not prove that the label has
    // left its "0", and the checks below could read it too early.
    ASSERT_TRUE(waitUntil([&] {
        return page->replyArr().size() == 3 && page->theDay() && page->theDay()->theDay()->text() != QLatin1String("0");
    }));
    // A first visit: the forum counts this one.
    EXPECT_EQ(page->theDay()->theDay()->text(), QStringLiteral("1"));
    EXPECT_EQ(page->theDay()->totalNumer()->text(), QStringLiteral("1"));
    EXPECT_EQ(page->nameLbl()->text(), QStringLiteral("未设置昵称"));
    EXPECT_EQ(page->moodLbl()->text(), QStringLiteral("未发表心情"));
    // The text follows the number of rows held: "3" here, "10" in the paging test.
    EXPECT_EQ(page->moreID(), QStringLiteral("3"));

    auto* cell = qobject_cast<MCFamilyGroupCell*>(
        page->list()->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    // A button counts as hidden when it is missing, invisible or has no width, so the check fails
    // just when all three conditions for seeing it hold.
    EXPECT_FALSE(cell->zanButton() && cell->zanButton()->isVisible() && cell->zanButton()->width() > 0);
    EXPECT_FALSE(cell->replyButton() && cell->replyButton()->isVisible() && cell->replyButton()->width() > 0);
}

TEST_F(MyTopicsTest, CountersBelowOneShowZero)
{
    const struct
    {
        QVariant value;
        QString shown;
    } cases[] = {
        {QVariant(), QStringLiteral("0")},
        {QStringLiteral("0"), QStringLiteral("0")},
        {QStringLiteral("-3"), QStringLiteral("0")},
        {QStringLiteral("1"), QStringLiteral("1")},
        {QStringLiteral("27"), QStringLiteral("27")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MCButtonTheDay::countText(c.value), c.shown) << c.value.toString().toStdString();
}

TEST_F(MyTopicsTest, PagingReplacesTheTopicsAndAFailedPullStillEnds)
{
    linkForum();
    addTopics(12);
    auto* page = push(new MCMySayController);
    // Twelve topics are stored but the first load brings ten, which leaves something for the
    // pull-up to ask for.
    ASSERT_TRUE(waitUntil([&] { return page->replyArr().size() == 10; }));
    EXPECT_EQ(page->moreID(), QStringLiteral("10"));

    // The pull-up asks from the rows held; the reply replaces them.
    server().clearReceived();
    page->list()->refreshView_footer()->beginRefreshing();
    // Both halves are needed: the request shows that the pull asked, the stopped footer that it
    // has ended.
    ASSERT_TRUE(waitUntil([&] {
        return !forumRequests(QStringLiteral("getFriendTopicByName")).isEmpty()
            && !page->list()->refreshView_footer()->isRefreshing();
    }));
    EXPECT_EQ(forumRequests(QStringLiteral("getFriendTopicByName")).first().fields.value("id"), QStringLiteral("10"));
    EXPECT_EQ(forumRequests(QStringLiteral("getFriendTopicByName")).first().fields.value("subId"), QStringLiteral("0"));

    // A pull that fails keeps the rows and stops spinning.
    const qsizetype held = page->replyArr().size();
    server().setReply(Endpoint::Forum, QStringLiteral("getFriendTopicByName"), Reply::drop());
    page->list()->refreshView_header()->beginRefreshing();
    // Without this check, a pull that never started would satisfy the wait below at once.
    ASSERT_TRUE(page->list()->refreshView_header()->isRefreshing());
    ASSERT_TRUE(waitUntil([&] { return !page->list()->refreshView_header()->isRefreshing(); }));
    EXPECT_EQ(page->replyArr().size(), held);
}

TEST_F(MyTopicsTest, ItsPublishButtonOpensTheTopicComposer)
{
    linkForum();
    auto* page = push(new MCMySayController);
    ASSERT_TRUE(driver.tap(page->publishButton()));
    EXPECT_NE(qobject_cast<MCPublishController*>(m_nav->topViewController()), nullptr);
}

TEST_F(MyTopicsTest, Screenshots)
{
    linkForum();
    addTopics(4);
    ForumServices::of(server())->addTopic(phone(), QStringLiteral("带图"), {QStringLiteral("sample/car-1.png")});
    for (const char* screenClass : {"4", "5.5"}) {
        // Set before the page is created, so that the page is built for this screen.
        ASSERT_TRUE(platform::Screen::setScreenClass(QString::fromLatin1(screenClass)));
        auto* page = push(new MCMySayController);
        // Four numbered topics and the one with a picture make five.
        ASSERT_TRUE(waitUntil([&] { return page->replyArr().size() == 5; }));
        if (qEnvironmentVariableIsSet("SCREENSHOTS"))
            QTest::qWait(300); // the pictures come over loopback
        driver.screenshot(QStringLiteral("mytopics-%1").arg(int(platform::Screen::main().width())));
    }
}

} // namespace
