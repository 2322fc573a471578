/*
 * Drives the community tab through a window with taps, drags, wheel turns and pasted text, and
 * checks both what the screen holds and which requests reached the local forum server. Most tests
 * show a fresh screen and wait for the ten topics of the first page before acting, because replies
 * arrive through the event loop. Requests are counted from the server's log, so a test that cares
 * about one step clears that log just before it. The screen class and the tab's last shown list
 * outlast a test, so tests that change them put them back at the end.
 */
#include "CommunityFixture.h"
#include "common/AppState.h"
#include "common/PQTableView.h"
#include "common/WNTips.h"
#include "community/MCFamilyGroupCell.h"
#include "community/MCFriendViewController.h"
#include "community/MCPublishController.h"
#include "community/MCReplyInputView.h"
#include "community/MCTCCell.h"
#include "devserver/ForumServices.h"
#include "pickers/MCSelectProvinceViewController.h"
#include "platform/Camera.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LabelLayout.h"
#include "platform/Screen.h"
#include "platform/ScrollGestures.h"
#include "platform/SecureStore.h"
#include "platform/SegmentedControl.h"
#include "platform/TextView.h"
#include "platform/UserDefaults.h"
#include "support/ListScrolling.h"
#include "support/WheelTurn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

using devserver::Endpoint;
using devserver::ForumServices;
using devserver::Reply;

namespace {

// A keyring that outlives the app's runs: what one run writes, the next reads, answering a moment later
// as the Secret Service does.
class LastingKeyring : public platform::SecureStore::Keyring
{
public:
    explicit LastingKeyring(QHash<QString, QString>* kept)
        : m_kept(kept)
    {
    }
    // The first argument is ignored here and in the two methods below, so a key means the same
    // entry whatever it is asked under.
    void read(const QString&, const QString& key, Answer answer) override
    {
        // The map is looked up now and the result carried to the answer; a write made before the
        // answer arrives does not change what this read reports.
        const bool found = m_kept->contains(key);
        later(std::move(answer), found ? Outcome::Done : Outcome::NotFound, m_kept->value(key));
    }
    void write(const QString&, const QString& key, const QString& value, Answer answer) override
    {
        // The map changes at once and just the answer is late, so the value is kept even if the
        // run ends before the answer is delivered.
        m_kept->insert(key, value);
        later(std::move(answer), Outcome::Done, {});
    }
    void remove(const QString&, const QString& key, Answer answer) override
    {
        // Removing a key that is not there also answers Done, as QHash ignores it.
        m_kept->remove(key);
        later(std::move(answer), Outcome::Done, {});
    }

private:
    // Answers from a zero timer, so the caller has returned before its answer runs, and nothing is
    // answered until the event loop turns. The lambda holds copies and no pointer to the keyring,
    // so an answer still pending when the keyring is replaced can be delivered.
    static void later(Answer answer, Outcome outcome, const QString& text)
    {
        QTimer::singleShot(0, [answer = std::move(answer), outcome, text] { answer(outcome, text, {}); });
    }
    // Not owned. The map must outlive the keyring, since it carries the values from one keyring
    // object to the next.
    QHash<QString, QString>* m_kept;
};

// The community tab by itself in a window, signed in against the local servers.
class FriendScreenTest : public CommunityFixture
{
protected:
    // Makes a new controller on each call, so its lists start empty and a wait for ten rows really
    // waits for this screen's own replies.
    MCFriendViewController* show() { return showAsRoot(new MCFriendViewController); }
    // Counts the logged requests with this key since the log was last cleared. The key is compared
    // whole, so "regist" does not match a longer name. The cast is there because the log is
    // reached through the fixture's non-const server().
    int count(const QString& operation) const
    {
        int n = 0;
        for (const auto& request : const_cast<FriendScreenTest*>(this)->server().receivedRequests())
            n += request.key == operation ? 1 : 0;
        return n;
    }
    // What a keyring keeps between runs; it outlives the store that writes to it.
    QHash<QString, QString> m_keyring;
};

// The forum account linked in one run stays linked in the next, where the user signs in again: neither
// the tab nor a composer registers it again.
TEST_F(FriendScreenTest, ALinkedForumAccountStaysLinkedAfterARestart)
{
    // Both ways into the forum run in one test body: the tab, and a composer opened without the
    // tab having been shown in that run.
    for (const bool composer : {false, true}) {
        SCOPED_TRACE(composer ? "a topic sent first" : "the community tab");
        // The test framework has already called SetUp() for the first round, so it is torn down
        // first; each round then starts from a new fixture.
        TearDown();
        SetUp();
        // This member belongs to the test object and survives TearDown() and SetUp(), so without
        // clearing it the second round would start with the account the first one linked.
        m_keyring.clear();
        // Put in place before the login, so that what the login and the link store goes to the map
        // the second run reads.
        platform::SecureStore::setKeyringForTesting(std::make_unique<LastingKeyring>(&m_keyring));
        // Taken from the session before the login, so that both runs sign in with the same code
        // and id and differ in nothing but the restart.
        const QString checkCode = Session::checkCode();
        const QString guid = Session::userGUID();
        Session::storeLogin(phone(), password(), checkCode, guid);
        linkForum();
        // The keyring answers through the event loop, so the store is given time to finish before
        // the first run ends.
        ASSERT_TRUE(waitUntil([] { return !platform::SecureStore::shared().isSyncing(); }));

        // The next run: the store holds nothing until it asks the keyring; the user signs in.
        closeWindow();
        platform::SecureStore::setKeyringForTesting(std::make_unique<LastingKeyring>(&m_keyring));
        Session::storeLogin(phone(), password(), checkCode, guid);
        // Drops the first run's requests, so that the zeros expected below speak of the second run
        // alone.
        server().clearReceived();
        if (composer) {
            auto* publish = push(new MCPublishController);
            driver.type(publish->textview(), QStringLiteral("again"));
            ASSERT_TRUE(driver.tap(publish->confireBtn()));
            // The topic's arrival shows that the composer got past its account check; the counts
            // of zero are read after that, when a registration would already have been logged.
            ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("putFriendTopic")) == 1; }));
        } else {
            MCFriendViewController* screen = show();
            ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10; }));
            // One getBaseInfo is enough when the kept copies match the signed-in user: the account
            // is looked up, not linked anew.
            EXPECT_EQ(count(QStringLiteral("getBaseInfo")), 1);
        }
        EXPECT_EQ(count(QStringLiteral("regist")), 0);
        EXPECT_EQ(count(QStringLiteral("30720")), 0);
    }
}

// With no forum account and no stored copy, the tab registers one under the user's phone and
// password, keeps both as its copy, and then fills all four lists.
TEST_F(FriendScreenTest, FirstVisitRegistersStoresTheCopyAndLoadsTheLists)
{
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10 && screen->tcArr().size() == 10; }));
    EXPECT_EQ(count(QStringLiteral("30720")), 1);
    EXPECT_EQ(count(QStringLiteral("regist")), 1);
    EXPECT_TRUE(ForumServices::of(server())->hasAccount(phone()));
    EXPECT_EQ(WNTips::loadUserDefaults(QStringLiteral("ciecleName")).toString(), phone());
    EXPECT_EQ(WNTips::loadUserDefaults(QStringLiteral("circlePwd")).toString(), password());
    // The same key gives the password through WNTips just above and nothing here, which shows that
    // WNTips does not read it from the plain settings.
    EXPECT_FALSE(platform::UserDefaults::standard().objectForKey(QStringLiteral("circlePwd")).isValid())
        << "the forum password stays out of the settings file";
    EXPECT_EQ(screen->glArr().size(), 10);
    EXPECT_EQ(screen->hdArr().size(), 6);
    // The topic position from which the next page is asked for: after a first page of ten it is
    // "10", which a pull up sends as its id.
    EXPECT_EQ(screen->moreID(), QStringLiteral("10"));
}

// The account is there before the tab opens. Registration is still tried once, and the link then
// completes with the existing account: "x.png" was given to that account alone, so finding it in
// infoDict shows where the data came from.
TEST_F(FriendScreenTest, ExistingForumAccountLinksThroughGetBaseInfo)
{
    ASSERT_TRUE(ForumServices::of(server())->addAccount(phone(), password(), QStringLiteral("x.png")));
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10; }));
    EXPECT_EQ(count(QStringLiteral("regist")), 1);
    EXPECT_EQ(screen->infoDict().value(QStringLiteral("headImage")).toString(), QStringLiteral("x.png"));
    EXPECT_EQ(WNTips::loadUserDefaults(QStringLiteral("ciecleName")).toString(), phone());
}

TEST_F(FriendScreenTest, LinkedCopiesSkipTheLinkAndAFailedGetBaseInfoLinksAgain)
{
    // Both copies are written before the screen is made, as they decide on its first load whether
    // the link is skipped.
    WNTips::saveUserDefaults(phone(), QStringLiteral("ciecleName"));
    WNTips::saveUserDefaults(password(), QStringLiteral("circlePwd"));
    // The copies match but the forum does not know the account: getBaseInfo fails, the link runs.
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("regist")) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10; }));
    // At least two: the lookup that fails because the account is unknown, and another after the
    // link has registered it.
    EXPECT_GE(count(QStringLiteral("getBaseInfo")), 2);
}

// Covers two things that are easily confused: a placeholder is not the field's text, so it cannot
// be sent as a nickname, and a like belongs to a topic, not to the row it was tapped in.
TEST_F(FriendScreenTest, PlaceholdersAreNeverSentAndLikesFollowTheTopicId)
{
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10 && screen->nameLbl(); }));
    EXPECT_EQ(screen->nameLbl()->text(), QString());
    EXPECT_EQ(screen->nameLbl()->placeholderText(), QStringLiteral("未设置昵称"));

    PQTableView* list = screen->listAt(0);
    auto* cell = qobject_cast<MCFamilyGroupCell*>(
        list->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    // Id and count are copied out now, because the reload replaces the frames in replyArr() and
    // index 0 will then be another topic.
    const QString topicId = screen->replyArr()[0].familyGroup().topicid;
    const int before = screen->replyArr()[0].familyGroup().agree->toInt();
    // The like's reply comes after the list was reloaded with a new topic on top. The server does not
    // count it, so the reloaded list holds the old count whichever request reaches the server first.
    server().setReply(Endpoint::Forum, QStringLiteral("putTopicAgree"), Reply::success().withDelay(800));
    ASSERT_TRUE(driver.tap(cell->zanButton()));
    ForumServices::of(server())->addTopic(QStringLiteral("13900000001"), QStringLiteral("new"), {});
    // Asks for the first page again while the like's reply is still held back, so the new topic
    // takes row 0 and the liked one moves down.
    screen->requestCarsSay(QStringLiteral("0"));
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr()[0].familyGroup().topicid != topicId; }));
    // Looks the topic up by its id, since its row has changed. The reloaded count is still the old
    // one, so old count plus one can come only from the late reply being applied to the reloaded
    // list.
    ASSERT_TRUE(waitUntil([&] {
        for (const auto& frame : screen->replyArr())
            if (frame.familyGroup().topicid == topicId)
                return frame.familyGroup().agree->toInt() == before + 1;
        return false;
    }));
    // The new topic now stands where the tap was made. Had the like been applied by row number,
    // this count would be 1.
    EXPECT_EQ(screen->replyArr()[0].familyGroup().agree, QStringLiteral("0"));
}

// The nickname takes what the forum keeps of a field as it is sent (each of these characters goes as
// nine), with a tip naming it; should the forum refuse it all the same, the words name it too.
TEST_F(FriendScreenTest, TheNicknameTakesWhatTheForumKeepsAndARefusalNamesIt)
{
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10 && screen->nameLbl(); }));
    ASSERT_TRUE(waitUntilSettled());
    platform::TextField* name = screen->nameLbl();
    // The character is three UTF-8 bytes, and each byte is sent as a percent sign and two digits,
    // so it takes nine places. The division rounds down, which makes this the longest name that
    // fits; the paste below adds the same character once more and goes over.
    const QString longest(ForumProfileEditor::kMaxFieldLength / 9, QChar(0x660E));
    driver.paste(name, longest + QStringLiteral("明"));
    EXPECT_EQ(tip(), QStringLiteral("昵称过长"));
    dismissTip();
    // A paste that is too long is refused as a whole; it is not cut to the part that fits.
    EXPECT_EQ(name->text(), QString());
    driver.paste(name, longest);
    EXPECT_EQ(tip(), QString());
    driver.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("修改成功..."); }));
    EXPECT_EQ(count(QStringLiteral("putNickName")), 1);

    // The next name is a single character, well inside the limit, so the field lets it through and
    // the message can come only from the server's reply.
    server().setReply(Endpoint::Forum, QStringLiteral("putNickName"), Reply::result(QStringLiteral("100001")));
    fill(name, QStringLiteral("车"));
    driver.key(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("昵称未被接受，请改短后再试"); }));
}

// The four lists through the window: a paging list asks for its first page when pulled down and for
// the page after its rows when pulled up, the reply taking the rows' place (活动 has no pulls); 发表 opens
// the composer of the segment shown; a complaint's like is one request that says "点赞成功"; and empty
// replies say that there is nothing, or nothing more, and keep the rows.
TEST_F(FriendScreenTest, EachListPagesByItsPullsAndTheShownSegmentPicksTheComposer)
{
    MCFriendViewController* screen = show();
    // Maps a segment's index to the number of rows its list holds, in the order of the segment
    // bar. The casts give all four returns one type, which the lambda's deduced return type needs.
    const auto held = [screen](int list) {
        switch (list) {
        case 0:
            return int(screen->replyArr().size());
        case 1:
            return int(screen->glArr().size());
        case 2:
            return int(screen->hdArr().size());
        default:
            return int(screen->tcArr().size());
        }
    };
    const auto loaded = [&] { return held(0) == 10 && held(1) == 10 && held(2) == 6 && held(3) == 10; };
    ASSERT_TRUE(waitUntil(loaded));
    ASSERT_TRUE(waitUntilSettled());
    const auto showSegment = [&](int index) {
        platform::SegmentedControl* bar = screen->segment();
        EXPECT_TRUE(driver.tap(bar, bar->segmentRect(index).center().toPoint()));
        EXPECT_TRUE(screen->listAt(index)->isVisible());
    };
    // On the list's cover, below the segment bar laid over it; and above its bottom edge.
    const QPoint onTheCover(60, 150);
    // Sixty pixels above the viewport's bottom edge, worked out on each call because the lists
    // need not have the same height.
    const auto bottomOf = [](PQTableView* list) { return QPoint(60, list->viewport()->height() - 60); };
    // Scrolls to the end where the pull belongs and lets the layout catch up, then drags 300
    // pixels: downwards for the header, upwards for the footer. A drag begun in the middle of the
    // list would just scroll it.
    const auto pull = [&](PQTableView* list, bool down) {
        list->setContentOffset(down ? list->minimumContentOffset() : list->maximumContentOffset());
        TestDriver::processEvents();
        // Header and footer are different classes, and the conditional needs one common type,
        // hence the casts to their base.
        platform::RefreshBaseView* control = down ? static_cast<platform::RefreshBaseView*>(list->refreshView_header())
                                                  : static_cast<platform::RefreshBaseView*>(list->refreshView_footer());
        EXPECT_TRUE(gestures::pullUntilReleaseRefreshes(list->viewport(), control, down ? onTheCover : bottomOf(list),
                                                        down ? 300 : -300, 8));
    };

    // What each segment should do. The row counts after a pull up all differ from the 10 of a
    // first page, so waiting for them tells the new reply from the old rows.
    const struct
    {
        int segment;
        const char* operation;
        const char* composer;
        int rowsAfterPullUp; // 0: the list has no pulls
    } lists[] = {
        {0, "getFriendTopic", "MCPublishController", 20},
        {1, "getNewsList", "MCPostViewController", 12},
        {2, "getNoticeList", "MCPostHDController", 0},
        {3, "getComplaintList", "MCTCPostViewController", 15},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.operation);
        const QString operation = QString::fromLatin1(c.operation);
        showSegment(c.segment);
        PQTableView* list = screen->listAt(c.segment);
        // Cleared for each list, so that the two requests checked below are those of its own two
        // pulls.
        server().clearReceived();
        // The list without pulls is dragged past both ends all the same, to show that the gesture
        // itself sends nothing.
        if (c.rowsAfterPullUp == 0) {
            EXPECT_EQ(list->refreshView_header(), nullptr);
            EXPECT_EQ(list->refreshView_footer(), nullptr);
            gestures::drag(list->viewport(), onTheCover, onTheCover + QPoint(0, 300), 20);
            list->setContentOffset(list->maximumContentOffset());
            gestures::drag(list->viewport(), bottomOf(list), bottomOf(list) - QPoint(0, 300), 20);
            ASSERT_TRUE(waitUntilSettled());
            EXPECT_TRUE(forumRequests(operation).isEmpty());
        } else {
            // Up comes before down on purpose: it changes the count, for example from 10 to 20
            // topics, and the pull down then brings it back to 10. Done first, a pull down would
            // replace ten rows with ten rows and leave nothing to wait for.
            pull(list, false);
            ASSERT_TRUE(waitUntil([&] { return held(c.segment) == c.rowsAfterPullUp; }));
            // The rows can change before the control has come to rest, so the next pull waits
            // until it has stopped refreshing.
            ASSERT_TRUE(waitUntil([&] { return !list->refreshView_footer()->isRefreshing(); }));
            pull(list, true);
            ASSERT_TRUE(waitUntil([&] { return held(c.segment) == 10; }));
            ASSERT_TRUE(waitUntil([&] { return !list->refreshView_header()->isRefreshing(); }));
            const QList<devserver::ReceivedRequest> sent = forumRequests(operation);
            ASSERT_EQ(sent.size(), 2);
            // The log keeps the order of arrival: entry 0 is the pull up, asking from position 10,
            // and entry 1 the pull down, asking from 0. Both ask for ten rows, and the topics
            // alone repeat the position as subId.
            for (int i = 0; i < 2; ++i) {
                const QString id = QString::fromLatin1(i == 0 ? "10" : "0");
                EXPECT_EQ(sent[i].fields.value(QStringLiteral("id")).toString(), id) << i;
                EXPECT_EQ(sent[i].fields.value(QStringLiteral("count")).toString(), QStringLiteral("10")) << i;
                if (c.segment == 0) {
                    EXPECT_EQ(sent[i].fields.value(QStringLiteral("subId")).toString(), id) << i;
                }
            }
        }

        ASSERT_TRUE(driver.tap(screen->publishBtn()));
        platform::ViewController* composer = m_nav->topViewController();
        ASSERT_NE(composer, screen);
        // Compared by class name, so one table can hold composers of four unrelated types.
        EXPECT_STREQ(composer->metaObject()->className(), c.composer);
        ASSERT_TRUE(driver.tap(backButton()));
        // Shown again, the tab builds its lists anew on the same segment and loads their first pages.
        ASSERT_TRUE(waitUntil([&] { return m_nav->topViewController() == screen && loaded(); }));
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_TRUE(screen->listAt(c.segment)->isVisible());
    }

    // 吐槽 is shown: a like is one request for that complaint, and says so.
    server().clearReceived();
    auto* complaint = qobject_cast<MCTCCell*>(screen->listAt(3)->cellForRowAtIndexPath({0, 0}));
    ASSERT_NE(complaint, nullptr);
    // Taken before the tap, as the like changes the model the count is read from.
    const QString complaintId = screen->tcArr()[0].model().num.toString();
    const int agree = screen->tcArr()[0].model().agree.toString().toInt();
    ASSERT_TRUE(driver.tap(complaint->zanBtn()));
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("点赞成功")) != nullptr; }));
    ASSERT_TRUE(waitUntilSettled());
    // The toast keeps the window to itself until it goes.
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("点赞成功")) == nullptr; }));
    const QList<devserver::ReceivedRequest> likes = forumRequests(QStringLiteral("putComplaintAgree"));
    ASSERT_EQ(likes.size(), 1);
    EXPECT_EQ(likes[0].fields.value(QStringLiteral("id")).toString(), complaintId);
    EXPECT_EQ(screen->tcArr()[0].model().agree.toString().toInt(), agree + 1);

    // No more topics, then none at all: each says so and the rows stay.
    showSegment(0);
    server().setReply(Endpoint::Forum, QStringLiteral("getFriendTopic"),
                      Reply::success({{QStringLiteral("datas"), QVariantList()}}));
    const QString firstTopic = screen->replyArr()[0].familyGroup().topicid;
    // The upward pull goes first because it sends the position the list still has, "10", and an
    // empty reply leaves it there; the downward pull starts again from "0", and the empty reply
    // leaves that too.
    const struct
    {
        bool down;
        const char* toast;
        const char* moreID;
    } empties[] = {{false, "暂无更多历史数据", "10"}, {true, "暂无任何数据", "0"}};
    for (const auto& e : empties) {
        SCOPED_TRACE(e.toast);
        pull(screen->listAt(0), e.down);
        ASSERT_TRUE(waitUntil([&] { return driver.findText(QString::fromUtf8(e.toast)) != nullptr; }));
        ASSERT_TRUE(waitUntilSettled());
        // Waits for the toast to go, so that the next pull is not made while it covers the window.
        ASSERT_TRUE(waitUntil([&] { return driver.findText(QString::fromUtf8(e.toast)) == nullptr; }));
        EXPECT_EQ(screen->replyArr().size(), 10);
        EXPECT_EQ(screen->replyArr()[0].familyGroup().topicid, firstTopic);
        EXPECT_EQ(screen->moreID(), QString::fromLatin1(e.moreID));
    }
    server().clearReplies();
}

TEST_F(FriendScreenTest, ACommentShowsAsTheRowsLastLineUnderTheForumName)
{
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10; }));
    PQTableView* list = screen->listAt(0);
    auto* cell = qobject_cast<MCFamilyGroupCell*>(
        list->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    // Counted before sending, so the wait ends when exactly one line has been added, however many
    // the topic had.
    const int lines = int(screen->replyArr()[0].familyGroup().comments.size());
    ASSERT_TRUE(driver.tap(cell->replyButton()));
    ASSERT_NE(screen->replyInputView(), nullptr);
    // The space and the percent sign are characters that escaping for a request changes; the line
    // checked below must show both as typed.
    driver.type(static_cast<QTextEdit*>(screen->replyInputView()->textView()), QStringLiteral("好车 100%"));
    ASSERT_TRUE(driver.tap(screen->replyInputView()->sendButton()));
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr()[0].familyGroup().comments.size() == lines + 1; }));
    const QVariantMap added = screen->replyArr()[0].familyGroup().comments.last().toMap();
    // The writer appears as the phone number with its middle four digits starred, followed by a
    // colon, a space and the text.
    EXPECT_EQ(MCFamilyGroupFrame::commentLine(added), QStringLiteral("138****8000: 好车 100%"));
}

// A pasted text grows the comment bar upwards until every line shows, without a desktop scroll bar;
// a text too long for the screen stops it under the screen's bar and scrolls inside it.
TEST_F(FriendScreenTest, TheCommentBarShowsAPastedTextWholeWithoutAScrollBar)
{
    for (const char* screenClass : {"3.5", "5.5"}) {
        SCOPED_TRACE(screenClass);
        // Set before the screen is made, so that it is laid out at this size from the start.
        ASSERT_TRUE(platform::Screen::setScreenClass(QString::fromLatin1(screenClass)));
        MCFriendViewController* screen = show();
        ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10; }));
        auto* cell = qobject_cast<MCFamilyGroupCell*>(
            screen->listAt(0)->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
        ASSERT_NE(cell, nullptr);
        // The row's buttons above the tab bar.
        ASSERT_TRUE(driver.drag(screen->listAt(0), QPoint(0, -250)));
        ASSERT_TRUE(driver.tap(cell->replyButton()));
        MCReplyInputView* bar = screen->replyInputView();
        ASSERT_NE(bar, nullptr);
        auto* text = static_cast<QTextEdit*>(bar->textView());
        const QString sentence = QStringLiteral("这辆车的内饰保养得很好，价格也公道，周末想去看看实车👍。");
        driver.paste(text, sentence + sentence + sentence);
        // The bar takes its new height as events are handled; measured earlier, it could still
        // have the height for one line.
        TestDriver::processEvents();
        EXPECT_FALSE(text->verticalScrollBar()->isVisible());
        EXPECT_EQ(text->verticalScrollBar()->value(), 0) << "the first line is scrolled away";
        // A viewport at least as high as the whole document means that no line is cut off; the
        // hidden scroll bar alone would not prove that.
        EXPECT_GE(text->viewport()->height(), text->document()->size().height());

        driver.paste(text, QString(sentence + QLatin1Char('\n')).repeated(30));
        TestDriver::processEvents();
        // 64 is the lower edge of the screen's bar. Thirty sentences are more than fit below it,
        // so the bar must stop there and the text scroll inside.
        EXPECT_GE(bar->y(), 64);
        EXPECT_FALSE(text->verticalScrollBar()->isVisible());
        EXPECT_TRUE(text->viewport()->rect().contains(text->cursorRect())) << "the cursor is out of view";
        bar->disappear();
        // The window goes before the next screen class is set, so each round builds its window at
        // the new size.
        closeWindow();
        TestDriver::processEvents();
    }
    // The screen class is set through a static call and would otherwise carry over into the tests
    // that follow.
    platform::Screen::setScreenClass(QStringLiteral("4.7"));
}

} // namespace

namespace {

// At 320 × 568 a comment longer than the screen fills the bar up to the screen's bar, scrolled to its last
// line; turning the wheel, or dragging the text down as a finger does, brings back its first lines, and a
// drag moves the text without selecting any.
TEST_F(FriendScreenTest, ALongCommentCanBeScrolledBackToItsFirstLines)
{
    ASSERT_TRUE(platform::Screen::setScreenClass(QStringLiteral("4")));
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10; }));
    ASSERT_TRUE(driver.drag(screen->listAt(0), QPoint(0, -250)));
    auto* cell = qobject_cast<MCFamilyGroupCell*>(
        screen->listAt(0)->cellForRowAtIndexPath(platform::IndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(driver.tap(cell->replyButton()));
    MCReplyInputView* bar = screen->replyInputView();
    ASSERT_NE(bar, nullptr);
    auto* text = static_cast<QTextEdit*>(bar->textView());
    QString comment;
    // The numbered lines all differ, so a text scrolled by the wrong amount does not look like the
    // right one.
    for (int line = 1; line <= 30; ++line)
        comment += QStringLiteral("第%1行：这辆车的内饰保养得很好，价格也公道。\n").arg(line);
    driver.paste(text, comment);
    TestDriver::processEvents();
    ASSERT_EQ(bar->y(), 64) << "the bar reaches the screen's bar";
    QScrollBar* position = text->verticalScrollBar();
    // Preconditions for the rest: the text must be scrollable and away from its top, or reaching
    // position 0 would prove nothing.
    ASSERT_GT(position->maximum(), 0);
    ASSERT_GT(position->value(), 0);
    ASSERT_TRUE(text->viewport()->rect().contains(text->cursorRect())) << "the last line shows";

    QWindow* window = m_window->windowHandle();
    const QPointF over = driver.windowPoint(text);
    // The limit of 200 turns ends the loop when the wheel has no effect; the check after it then
    // fails instead of the test hanging.
    for (int notch = 0; notch < 200 && position->value() > 0; ++notch) {
        WheelTurn::turn(window, over, 1);
        TestDriver::processEvents();
    }
    EXPECT_EQ(position->value(), 0) << "the wheel does not reach the first line";
    // What the window shows is the text view as it paints afresh: no edge of its border moved into the text.
    const QRect shown(text->mapTo(text->window(), QPoint()), text->size());
    const QImage onScreen = m_window->screen()->grabWindow(m_window->winId()).toImage().copy(shown);
    // Compares the pixels on the screen with a fresh painting of the widget. Both are brought to
    // one format first, as QImage treats pictures of different formats as unequal.
    EXPECT_EQ(onScreen.convertToFormat(QImage::Format_RGB32), text->grab().toImage().convertToFormat(QImage::Format_RGB32))
        << "scrolling left lines in the text";
    // Back to the last line, so that dragging is tested over the whole distance and not from where
    // the wheel left the text.
    for (int notch = 0; notch < 200 && position->value() < position->maximum(); ++notch) {
        WheelTurn::turn(window, over, -1);
        TestDriver::processEvents();
    }
    ASSERT_EQ(position->value(), position->maximum());

    const int before = position->value();
    ASSERT_TRUE(driver.drag(text, QPoint(0, 100)));
    // A drag of 100 pixels must move the text by more than 80: from position 500, for example, to
    // below 420. The rest is slack for the part of a drag that moves nothing.
    EXPECT_LT(position->value(), before - 80) << "a drag down does not move the text down";
    EXPECT_FALSE(text->textCursor().hasSelection()) << "the drag selected text";
    for (int drag = 0; drag < 100 && position->value() > 0; ++drag)
        ASSERT_TRUE(driver.drag(text, QPoint(0, 150)));
    EXPECT_EQ(position->value(), 0) << "dragging does not reach the first line";
    // Neither wheel nor drags may edit the text, for instance by moving a piece of it as a desktop
    // drag and drop would.
    EXPECT_EQ(text->toPlainText(), comment) << "the text is as pasted";
    driver.screenshot(QStringLiteral("community-comment-first-lines-320"));
    bar->disappear();
    closeWindow();
    TestDriver::processEvents();
    platform::Screen::setScreenClass(QStringLiteral("4.7"));
}

// At 320 the events' dates wrap: a range breaks at its dash, never inside a number.
TEST_F(FriendScreenTest, AnEventsDateRangeBreaksAtItsDash)
{
    ASSERT_TRUE(platform::Screen::setScreenClass(QStringLiteral("3.5")));
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->hdArr().size() == 6; }));
    auto* segments = driver.find<platform::SegmentedControl>();
    ASSERT_NE(segments, nullptr);
    ASSERT_TRUE(driver.tap(segments, segments->segmentRect(2).center().toPoint()));
    ASSERT_TRUE(waitUntilSettled());
    TestDriver::processEvents();
    // Digits and dots count as parts of a number, so a break between "12." and "01" is reported,
    // while one next to a dash is not.
    const auto inNumber = [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); };
    // Counts the dates that take more than one line. If none did, the loop below would have no
    // break to look at and would pass without testing anything.
    int wrapped = 0;
    for (platform::Label* date : driver.findAll<platform::Label>()) {
        if (!date->text().startsWith(QStringLiteral("活动时间:")))
            continue;
        const QStringList lines = platform::LabelLayout::shownLines(*date);
        SCOPED_TRACE(lines.join(QLatin1Char('|')).toStdString());
        EXPECT_FALSE(platform::LabelLayout::isTruncated(*date));
        wrapped += lines.size() > 1 ? 1 : 0;
        // Looks at each pair of neighbouring lines: the last character of one and the first of the
        // next must not both belong to a number. Empty lines are passed over, because they have no
        // first or last character to read.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_FALSE(!lines[i].isEmpty() && !lines[i + 1].isEmpty() && inNumber(lines[i].back())
                         && inNumber(lines[i + 1].front()))
                << "a line ends inside a number";
    }
    EXPECT_GT(wrapped, 0) << "no date wraps at 320";
    driver.screenshot(QStringLiteral("community-events-dates-320"));
    // The tab shows the list it showed last: the topics again for the tests after this one.
    ASSERT_TRUE(driver.tap(segments, segments->segmentRect(0).center().toPoint()));
    closeWindow();
    TestDriver::processEvents();
    platform::Screen::setScreenClass(QStringLiteral("4.7"));
}

TEST_F(FriendScreenTest, TheCoverOpensMyTopicsAndTheHeadImageChangesThroughCropperAndUpload)
{
    QTemporaryDir dir;
    // Larger than 640 on both sides, so the photo is also one that the screen scales down.
    QImage photo(1200, 900, QImage::Format_RGB32);
    photo.fill(QColor(3, 180, 242));
    const QString file = dir.filePath(QStringLiteral("shot.png"));
    ASSERT_TRUE(photo.save(file));
    // The camera takes its picture from this file, which lives in the temporary directory; the
    // path is reset further down, before the directory goes away with the test.
    platform::Camera::setPictureFile(file);

    int tabbarShown = 0;
    int tabbarHidden = 0;
    // The signal's first argument tells hiding from showing and picks the counter.
    QObject::connect(m_state.get(), &AppState::tabbarHideRequested, m_state.get(),
                     [&](bool hide, bool) { ++(hide ? tabbarHidden : tabbarShown); });
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10 && screen->headImageView(); }));

    // Cancelling the sheet brings the tab bar back.
    ASSERT_TRUE(driver.tap(screen->headImageView()));
    ASSERT_NE(driver.findText(QStringLiteral("上传头像")), nullptr);
    // Reset with the sheet open, so that the one showing expected below is the one caused by
    // cancelling.
    tabbarShown = 0;
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    EXPECT_EQ(tabbarShown, 1);

    ASSERT_TRUE(driver.tap(screen->headImageView()));
    ASSERT_TRUE(driver.tapText(QStringLiteral("拍照")));
    // The cropper's button appears some time after the picture is taken, so it is waited for and
    // not tapped straight away.
    ASSERT_TRUE(waitUntil([&] { return driver.findText(QStringLiteral("选取")) != nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("选取")));
    ASSERT_TRUE(waitUntil([&] { return count(QStringLiteral("putHeadImage")) == 1; }));
    QString sent;
    for (const auto& request : server().receivedRequests())
        if (request.key == QLatin1String("putHeadImage"))
            sent = request.fields.value(QStringLiteral("headImage")).toString();
    EXPECT_FALSE(sent.isEmpty());
    EXPECT_FALSE(sent.startsWith(QLatin1String("ok:")));
    // The screen keeps exactly the text that was uploaded, without the "ok:" prefix.
    EXPECT_EQ(screen->iconUrl(), sent);
    EXPECT_TRUE(waitUntil([&] { return overlayText() == QStringLiteral("修改头像成功..."); }));
    platform::Camera::setPictureFile(QString());

    // The cover opens the user's own topics, once the notice has gone.
    ASSERT_TRUE(waitUntil([&] { return overlayText().isNull(); }));
    ASSERT_TRUE(waitUntil([&] { return screen->headImageView() && screen->headImageView()->isVisible(); }));
    auto* list = screen->listAt(0);
    // Scrolls to the very top, where the cover is in view; elsewhere the click below would land on
    // a topic.
    list->setContentOffset(QPointF(0, 0));
    TestDriver::processEvents();
    QWidget* cover = screen->headImageView()->parentWidget();
    // Below the segment bar, beside the head image.
    const QPoint spot = cover->mapTo(m_window.get(), QPoint(20, 120));
    // Sent to the window and not to the cover, so the click goes through normal hit testing and
    // fails if something lies on top.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {}, spot);
    ASSERT_TRUE(waitUntil([&] { return screen->navigationController()->topViewController() != screen; }));
    EXPECT_STREQ(screen->navigationController()->topViewController()->metaObject()->className(), "MCMySayController");
}

TEST_F(FriendScreenTest, TheCityButtonShowsTheChosenCityAndPublishCanBeDraggedAside)
{
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10; }));
    ASSERT_EQ(screen->cityButton()->currentTitle(), QStringLiteral("西安"));
    ASSERT_TRUE(driver.tap(screen->cityButton()));
    auto* picker = qobject_cast<MCSelectProvinceViewController*>(screen->navigationController()->topViewController());
    ASSERT_NE(picker, nullptr);
    // The city is set before the state, since the state is what reports the choice.
    picker->setCityStr(QStringLiteral("成都"));
    picker->setSelectProvinceState(QStringLiteral("YES"));
    // "YES" is used up within the call: the state already reads "Default", so the same choice is
    // not reported twice.
    EXPECT_EQ(picker->selectProvinceState(), QStringLiteral("Default"));
    screen->navigationController()->popViewControllerAnimated(false);
    ASSERT_TRUE(waitUntil([&] { return screen->cityButton()->currentTitle() == QStringLiteral("成都"); }));

    // Held, the button is picked up; it follows the finger and stays where it is put down.
    ASSERT_TRUE(waitUntil([&] { return screen->publishBtn() && screen->publishBtn()->isVisible(); }));
    platform::Button* publish = screen->publishBtn();
    QWindow* window = m_window->windowHandle();
    // The press needs window coordinates, while the centre below is in those of the button's
    // parent; the shift by (-80, -60) is the same in both.
    const QPoint start = publish->mapTo(m_window.get(), publish->rect().center());
    const QPoint before = publish->geometry().center();
    QTest::mousePress(window, Qt::LeftButton, {}, start);
    // The button is 62 wide at rest and grows when it is picked up, so a greater width shows that
    // the hold was recognised. Moving earlier would not be a drag of the button.
    ASSERT_TRUE(waitUntil([&] { return publish->width() > 62; }));
    QTest::mouseMove(window, start + QPoint(-40, -30));
    QTest::mouseMove(window, start + QPoint(-80, -60));
    QTest::mouseRelease(window, Qt::LeftButton, {}, start + QPoint(-80, -60));
    TestDriver::processEvents();
    // Back at its resting size after the release; its centre has moved by the finger's whole way.
    EXPECT_EQ(publish->width(), 62);
    EXPECT_EQ(publish->geometry().center(), before + QPoint(-80, -60));
    EXPECT_EQ(screen->navigationController()->topViewController(), screen) << "a drag opens no composer";
}

TEST_F(FriendScreenTest, PhotosWiderThan640ComeDownTo640OnTheirShorterSide)
{
    // The shorter side becomes 640 and the other keeps the proportion: 3000 × 2000 gives 3000 *
    // 640 / 2000 = 960 by 640. The width alone decides whether to scale, so 640 × 640 stays as it
    // is, and so does 600 × 2000 in spite of its height.
    const struct
    {
        QSize photo;
        QSize scaled;
    } cases[] = {
        {{3000, 2000}, {960, 640}},
        {{1000, 1500}, {640, 960}},
        {{640, 640}, {640, 640}},
        {{600, 2000}, {600, 2000}},
    };
    for (const auto& c : cases) {
        QImage photo(c.photo, QImage::Format_RGB32);
        photo.fill(Qt::red);
        EXPECT_EQ(MCFriendViewController::imageByScalingToMaxSize(photo).size(), c.scaled) << c.photo.width();
    }
}

TEST_F(FriendScreenTest, Screenshots)
{
    for (const char* screenClass : {"4", "5.5"}) {
        ASSERT_TRUE(platform::Screen::setScreenClass(QString::fromLatin1(screenClass)));
        MCFriendViewController* screen = show();
        ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == 10 && screen->tcArr().size() == 10; }));
        // Made anew in each round, because the window it photographs is closed at the end of the
        // round.
        TestDriver shots(m_window.get());
        // The width goes into the file names and keeps the two screen classes' pictures apart.
        const QString width = QString::number(int(platform::Screen::main().width()));
        // In the order of the segments, as the index is also passed to cchangeTableView().
        const char* names[] = {"topics", "guides", "events", "complaints"};
        for (int i = 0; i < 4; ++i) {
            screen->cchangeTableView(i);
            // The pictures come over loopback.
            ASSERT_TRUE(waitUntilSettled());
            shots.screenshot(QStringLiteral("community-%1-%2").arg(QLatin1String(names[i]), width));
        }
        // The tab remembers its last list, so the topics are put back before the window closes.
        screen->cchangeTableView(0);
        closeWindow();
        TestDriver::processEvents();
    }
    platform::Screen::setScreenClass(QStringLiteral("4.7"));
}

} // namespace

// Scrolled far down and back again and again, the topic list keeps a screenful of rows and no more:
// rows that leave are taken again for the rows that come.
TEST_F(FriendScreenTest, ALongTopicListKeepsAScreenfulOfRowsHoweverFarItIsScrolled)
{
    // constexpr, so the lambda below can use it without capturing it.
    constexpr int kTopics = 80;
    // Ignores the request's fields and returns all the topics at once, so the list is long without
    // any paging during the scroll.
    server().registerForumOperation(QStringLiteral("getFriendTopic"), [](const QVariantMap&) {
        QVariantList rows;
        for (int i = 0; i < kTopics; ++i) {
            QStringList pictures;
            // Row i gets i % 9 + 1 pictures, from one to nine, which gives the rows different
            // contents to be reused for. The four sample files repeat: row 5 has six pictures,
            // numbered 1, 2, 3, 4, 1, 2.
            for (int p = 0; p <= i % 9; ++p)
                pictures.append(QStringLiteral("ok:sample/car-%1.png").arg(p % 4 + 1));
            // Text fields are percent-escaped, as the forum sends them, and the pictures are one
            // string: names joined by commas inside brackets, not a JSON array.
            rows.append(QVariantMap{
                {QStringLiteral("id"), QString::number(i + 1)},
                {QStringLiteral("user"), QStringLiteral("%E8%BD%A6%E5%8F%8B")},
                {QStringLiteral("content"), QStringLiteral("%E6%B4%97%E8%BD%A6")},
                {QStringLiteral("createDate"), QStringLiteral("2026-12-01 10:00:00")},
                {QStringLiteral("images"), QLatin1Char('[') + pictures.join(QLatin1Char(',')) + QLatin1Char(']')},
                {QStringLiteral("agree"), QStringLiteral("1")},
                {QStringLiteral("comments"), QVariantList()}});
        }
        return Reply::success({{QStringLiteral("datas"), rows}});
    });
    MCFriendViewController* screen = show();
    ASSERT_TRUE(waitUntil([&] { return screen->replyArr().size() == kTopics; }));

    const listscrolling::Scrolled scrolled = listscrolling::scrollDownAndUp(screen->listAt(0), 3);
    listscrolling::expectAScreenfulOfRows(scrolled, 60);
    // Reuse must hold over time as well: if rows that leave were not taken again, the later rounds
    // would need more widgets than the first.
    EXPECT_LE(scrolled.mostWidgetsLater, scrolled.mostWidgetsFirstRound) << "a later round needed more widgets";
}
