/*
 * Opens one screen after another with overlong texts at two phone widths and hands the window to
 * ReadableLabels::check(). Each entry of kScreens prepares the data its screen needs, opens it and
 * waits, returning false if the content does not arrive. The fixture supplies the shared steps:
 * forum content, canned server replies, pushing a page and waiting for texts. Data is put in place
 * before a screen opens, and the check runs only after the entry has returned true.
 */
#include "../community/CommunityFixture.h"
#include "appraisal/MCEstimateListViewController.h"
#include "buy/MCBuyCarIndexViewController.h"
#include "cardetail/MCBussiNessInfoCon.h"
#include "cardetail/MCCheliangGaikuangCon.h"
#include "community/MCFriendViewController.h"
#include "community/MCMySayController.h"
#include "devserver/ForumServices.h"
#include "devserver/SampleMarket.h"
#include "navigation/TRQMapSearchOptionViewController.h"
#include "navigation/TRQNavSelectMapViewController.h"
#include "platform/MapPoiInfo.h"
#include "platform/Screen.h"
#include "platform/TableView.h"
#include "profile/MCAAbountController.h"
#include "profile/MCGNIntrController.h"
#include "support/ReadableLabels.h"
#include "wallet/MCCashCouponCodeViewController.h"
#include "wallet/MCWodeJFViewController.h"
#include "wallet/MCYHMViewController.h"
#include "wallet/MCYueViewController.h"

#include <QUrl>

#include <algorithm>
#include <functional>

using devserver::Endpoint;
using devserver::Reply;

namespace {

// Texts longer than any frame they meet, as the forum keeps them (percent-encoded).
const QString kLongText = QStringLiteral(
    "周末和车友去了趟秦岭，山路弯多，大家一定注意车速👍。回来路上在服务区吃了碗面，顺便检查了胎压，"
    "前轮偏低了一点，补到2.4就好。下次想去壶口瀑布，有一起的吗？路线和住宿我来安排，费用大家平摊。");
const QString kLongTitle = QStringLiteral("冬季用车保养指南：电瓶、轮胎、防冻液与雨刮的检查顺序和常见误区");
const QString kLongDealer = QStringLiteral("西安市雁塔区鸣骋二手车交易市场第三分店旗舰经营部");

// Percent-encodes the UTF-8 bytes of the text, leaving plain ASCII: "👍" becomes "%F0%9F%91%8D".
QString encoded(const QString& text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

// Declared ahead because ScreenCase names the fixture in its function type, while the fixture
// takes ScreenCase as part of its parameter.
class ReadableTextsTest;

struct ScreenCase
{
    // Becomes part of the test's name and of the screenshot's file name, so it must be unique in
    // kScreens and hold only letters, digits and underscores.
    const char* name;
    // Opens the screen as a person gets there and waits until it shows what it loads.
    std::function<bool(ReadableTextsTest&)> open;
};

// GoogleTest finds this by its name and argument type and uses it to print the parameter. Without
// it a failure would show the raw bytes of the struct.
void PrintTo(const ScreenCase& screen, std::ostream* out)
{
    *out << screen.name;
}

// Every screen that shows notes, posts, rows or addresses over several lines, at the narrowest and the
// widest phone, with texts longer than their frames: every label of any number of lines shows its whole text, and no label paints
// over another. With SCREENSHOTS=1 each is saved for a look by eye.
class ReadableTextsTest : public CommunityFixture,
                          public ::testing::WithParamInterface<std::tuple<ScreenCase, const char*>>
{
public:
    void SetUp() override
    {
        // The base fixture goes first, then the screen class is chosen. Both come before the test
        // body opens a page, so the page is laid out at the width under test.
        CommunityFixture::SetUp();
        ASSERT_TRUE(platform::Screen::setScreenClass(QString::fromLatin1(std::get<1>(GetParam()))));
    }

    // Hands the pushed page back with its own type, so a case can go on to poll that page's
    // getters.
    template <class T>
    T* open(T* screen)
    {
        return push(screen);
    }

    bool settled() { return waitUntilSettled(); }

    // Whether each of the texts shows in a visible widget of the window, by now or within the wait.
    bool shows(const QStringList& parts)
    {
        // Each poll looks for all parts again, so they have to be showing at the same moment. An
        // empty list is met at once.
        return waitUntil([&] {
            return std::all_of(parts.cbegin(), parts.cend(),
                               [&](const QString& part) { return driver.findTextContaining(part) != nullptr; });
        });
    }

    // The community's lists with long texts, one row of each kind.
    void longForum()
    {
        linkForum();
        devserver::ForumServices* forum = devserver::ForumServices::of(server());
        // The id returned here ties both comments to this topic. They are encoded twice because
        // reading the form takes off one layer and the stored text keeps the other: "%F0" travels
        // as "%25F0". The comment is also filled in by the last arg() call, so no later call can
        // mistake its percent signs for place markers.
        const int topic = forum->addTopic(phone(), kLongText, {});
        // Comments of one emoji and of a long text, as people write them.
        for (const QString& comment : {QStringLiteral("👍"), kLongText})
            postFormAndWait(forumUrl(QStringLiteral("putTopicComment")),
                            QStringLiteral("userName=%1&password=%2&topicId=%3&comment=%4")
                                .arg(phone(), password())
                                .arg(topic)
                                .arg(encoded(encoded(comment)))
                                .toUtf8());
        // The three records below stand for one row in each of the other lists. Readable texts are
        // encoded as in the forum's storage, while ids and createDate stay plain. The key names
        // differ between the kinds: the long text is "content" here, "description" in the event
        // and "comment" in the complaint.
        const QVariantMap guide{{QStringLiteral("id"), QStringLiteral("1")},
                                {QStringLiteral("title"), encoded(kLongTitle)},
                                {QStringLiteral("summary"), encoded(kLongTitle)},
                                {QStringLiteral("content"), encoded(kLongText)},
                                {QStringLiteral("createDate"), QStringLiteral("2026-12-17 10:20:30")},
                                {QStringLiteral("image"), QString()}};
        const QVariantMap event{{QStringLiteral("id"), QStringLiteral("2")},
                                {QStringLiteral("title"), encoded(kLongTitle)},
                                {QStringLiteral("description"), encoded(kLongText)},
                                {QStringLiteral("date"), encoded(QStringLiteral("2026年12月18日-2027年01月03日"))},
                                {QStringLiteral("couponCode"), QStringLiteral("MC1000")},
                                {QStringLiteral("business"), encoded(kLongDealer)},
                                {QStringLiteral("createDate"), QStringLiteral("2026-12-17 10:20:30")},
                                {QStringLiteral("image"), QString()}};
        // The picture list is a string holding an empty JSON array, not a QVariantList.
        const QVariantMap complaint{{QStringLiteral("id"), QStringLiteral("3")},
                                    {QStringLiteral("user"), encoded(QStringLiteral("车友"))},
                                    {QStringLiteral("comment"), encoded(kLongText)},
                                    {QStringLiteral("agree"), QStringLiteral("3")},
                                    {QStringLiteral("createDate"), QStringLiteral("2026-12-17 10:20:30")},
                                    {QStringLiteral("imageArray"), QStringLiteral("[]")}};
        // Each list gets a fixed reply with a single row under "datas". Topics have no such reply,
        // as theirs comes from the topic added above.
        server().setReply(Endpoint::Forum, QStringLiteral("getNewsList"),
                          Reply::success({{QStringLiteral("datas"), QVariantList{guide}}}));
        server().setReply(Endpoint::Forum, QStringLiteral("getNoticeList"),
                          Reply::success({{QStringLiteral("datas"), QVariantList{event}}}));
        server().setReply(Endpoint::Forum, QStringLiteral("getComplaintList"),
                          Reply::success({{QStringLiteral("datas"), QVariantList{complaint}}}));
    }

    // The community tab on one of its four lists, loaded.
    bool communityList(int index)
    {
        // The forum is filled before the tab exists, so that its first load already meets the long
        // texts.
        longForum();
        MCFriendViewController* tab = showAsRoot(new MCFriendViewController);
        if (!waitUntil([tab] { return !tab->replyArr().isEmpty() && !tab->tcArr().isEmpty(); }))
            return false;
        // Index 0 is topics, 1 guides, 2 events and 3 complaints. The switch waits until both
        // arrays are filled, and settled() then covers whatever the switch itself sets off.
        tab->cchangeTableView(index);
        return settled();
    }

    QWidget* window() const { return m_window.get(); }
    devserver::DevServer& devServer() { return server(); }
};

// Pushes the page; it opened when its title and a text of its own show.
// A dealer whose name and address run past any row.
platform::MapPoiInfo longDealer()
{
    // The name has 24 characters and the address repeats it, giving 48, so both outrun a row even
    // on the wider phone.
    platform::MapPoiInfo dealer;
    dealer.name = kLongDealer;
    dealer.uid = QStringLiteral("guid-1");
    dealer.address = kLongDealer + kLongDealer;
    dealer.city = QStringLiteral("西安市");
    dealer.pt = {34.27, 108.95};
    return dealer;
}

// Suits pages that can be recognised by their texts alone. The title by itself would not prove
// that the body is there, so callers mostly pass a phrase from each. The result is false when a
// text fails to show within the wait.
bool pushed(ReadableTextsTest& test, platform::ViewController* page, const QStringList& shown)
{
    test.open(page);
    return test.shows(shown);
}

// One entry for each screen, run at both widths. An entry reports failure through its return
// value, and the test turns false into a failed assertion that names the screen. To add a screen,
// set up its replies and properties first, then open it, then wait for something that appears only
// once its data is in.
const ScreenCase kScreens[] = {
    {"promo_notes",
     [](ReadableTextsTest& t) {
         return pushed(t, new MCYHMViewController, {"优惠码说明", "优惠码是什么"});
     }},
    {"points_notes",
     [](ReadableTextsTest& t) {
         return pushed(t, new MCWodeJFViewController, {"积分说明", "如何获得积分"});
     }},
    {"balance_notes",
     [](ReadableTextsTest& t) {
         return pushed(t, new MCYueViewController, {"常见问题", "零钱从哪里来"});
     }},
    {"terms",
     [](ReadableTextsTest& t) {
         return pushed(t, new MCGNIntrController, {"服务条款", "欢迎使用鸣骋二手车"});
     }},
    {"topics", [](ReadableTextsTest& t) { return t.communityList(0); }},
    {"guides", [](ReadableTextsTest& t) { return t.communityList(1); }},
    {"events", [](ReadableTextsTest& t) { return t.communityList(2); }},
    {"complaints", [](ReadableTextsTest& t) { return t.communityList(3); }},
    {"my_topics",
     [](ReadableTextsTest& t) {
         // The topic is posted under phone(), the fixture's own account, so it also turns up in
         // this user's own list.
         t.longForum();
         auto* page = t.open(new MCMySayController);
         return t.waitUntil([page] { return !page->replyArr().isEmpty(); }) && t.settled();
     }},
    {"car_page",
     [](ReadableTextsTest& t) {
         auto* page = new MCCheliangGaikuangCon;
         // The id is set before the page opens. Should the city have no cars, value(0) gives an
         // empty map and the id becomes an empty string instead of an access out of range.
         page->setCarGUID(devserver::SampleMarket::carsOfCity(QStringLiteral("西安"))
                              .value(0)
                              .value(QStringLiteral("guid"))
                              .toString());
         t.open(page);
         return t.waitUntil([page] { return page->hasOverview(); }) && t.settled();
     }},
    {"appraisal_list",
     [](ReadableTextsTest& t) {
         // The same row is sent twice, so a long car name that spills out of its row would run
         // into the next one.
         const QVariantMap row{{QStringLiteral("carName"), kLongTitle},
                               {QStringLiteral("reportTime"), QStringLiteral("2026-12-17")},
                               {QStringLiteral("licTime"), QStringLiteral("2016-05")},
                               {QStringLiteral("kilometer"), QStringLiteral("3.2")},
                               {QStringLiteral("licCity"), QStringLiteral("陕西 西安")},
                               {QStringLiteral("price"), QStringLiteral("6.18")},
                               {QStringLiteral("reportGUID"), QStringLiteral("r1")}};
         t.devServer().setReply(Endpoint::Main, QStringLiteral("30005"),
                                Reply::success({{QStringLiteral("datas"), QVariantList{row, row}}}));
         // Waiting for exactly two entries ties the check to the reply above, so the number here
         // must follow the number of rows sent.
         auto* list = t.open(new MCEstimateListViewController);
         return t.waitUntil([list] { return list->dataArray().size() == 2; }) && t.settled();
     }},
    {"buy_entry",
     [](ReadableTextsTest& t) {
         return pushed(t, new MCBuyCarIndexViewController, {"我要买车", "买车流程"});
     }},
    {"about",
     [](ReadableTextsTest& t) {
         auto* about = t.open(new MCAAbountController);
         // The wait is on the page's three groups rather than on texts.
         return t.waitUntil([about] { return about->groupArr().size() == 3; });
     }},
    {"promo_redemption",
     [](ReadableTextsTest& t) {
         return pushed(t, new MCCashCouponCodeViewController, {"兑换优惠码", "兑换规则"});
     }},
    {"dealer_page",
     [](ReadableTextsTest& t) {
         // Registered before the page opens, since the page asks for its dealer by the id set
         // below. The telephone field packs three numbers into one string, which makes it another
         // text too long for a single line.
         t.devServer().setReply(
             Endpoint::Main, QStringLiteral("30318"),
             Reply::success({{QStringLiteral("guid"), QStringLiteral("g")},
                             {QStringLiteral("businessname"), kLongDealer},
                             {QStringLiteral("operationrange"), QStringLiteral("二手车销售")},
                             {QStringLiteral("businesstelphone"), QStringLiteral("029-86520001，13938408131，18602912345")},
                             {QStringLiteral("businessaddress"), QStringLiteral("西安市未央区凤城八路与文景路十字东南角")},
                             {QStringLiteral("onsale"), QStringLiteral("36")}}));
         auto* page = new MCBussiNessInfoCon;
         page->setBusinessGuid(QStringLiteral("g"));
         t.open(page);
         return t.waitUntil([page] { return page->content() != nullptr; }) && t.settled();
     }},
    {"dealer_map",
     [](ReadableTextsTest& t) {
         const platform::MapPoiInfo dealer = longDealer();
         auto* map = new TRQMapSearchOptionViewController;
         // Two dealers go with two entries of car counts. Keep both lists the same length when
         // changing either.
         map->setSearchArray({dealer, dealer});
         map->setCheyuanArr({QVariantMap{{QStringLiteral("businessNum"), QStringLiteral("12")}},
                             QVariantMap{{QStringLiteral("businessNum"), QStringLiteral("3")}}});
         return pushed(t, map, {"选择目的地", kLongDealer});
     }},
    {"dealer_pager",
     [](ReadableTextsTest& t) {
         const platform::MapPoiInfo dealer = longDealer();
         auto* pager = new TRQNavSelectMapViewController;
         // Four copies of the dealer are what make the counter read "1/4", so the expected text
         // changes with the length of this list.
         pager->setSearchArray({dealer, dealer, dealer, dealer});
         return pushed(t, pager, {"1/4"});
     }},
};

TEST_P(ReadableTextsTest, EveryWrappingTextShowsWholeAndNoTextCoversAnother)
{
    const ScreenCase& screen = std::get<0>(GetParam());
    ASSERT_TRUE(screen.open(*this)) << screen.name << " did not load";
    // Lets layout and paint events still in the queue run first, as the check reads the labels
    // where they stand.
    TestDriver::processEvents();
    EXPECT_TRUE(ReadableLabels::check(window()));
    // The width in the file name keeps the two runs of a screen apart, as in "readable-topics-320"
    // and "readable-topics-414".
    driver.screenshot(
        QStringLiteral("readable-%1-%2").arg(QLatin1String(screen.name)).arg(int(platform::Screen::main().width())));
}

// Combine pairs each screen with each screen class: 17 screens at 2 widths give 34 tests.
INSTANTIATE_TEST_SUITE_P(NarrowestAndWidest, ReadableTextsTest,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Values("3.5", "5.5")),
                         [](const ::testing::TestParamInfo<std::tuple<ScreenCase, const char*>>& info) {
                             // Wrapping one side in std::string compares the characters rather
                             // than two pointers. Every class other than "3.5" is named "414", so
                             // a third class would need its own branch, or two tests would share a
                             // name, which GoogleTest refuses.
                             const std::string width = std::get<1>(info.param) == std::string("3.5") ? "320" : "414";
                             return std::string(std::get<0>(info.param).name) + "_" + width;
                         });

} // namespace
