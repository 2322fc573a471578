/*
 * Checks what the sell start shows after loading and where its sell button leads. A tap sends
 * request 30101, and the answer decides: nothing unfinished opens the form, an unfinished order
 * brings up a question, and other answers leave the start on top. "继续" leads to that order's photo
 * screen, "取消" sends request 30112 and opens the form once it has succeeded. Tests put their own
 * replies in place of the server's to reach the failures. Steps that tap the sell button need the
 * start page on top, so a test returns there before the next one.
 */
#include "SellScreens.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/TextField.h"
#include "sell/MCCarMessageViewController.h"
#include "sell/MCCarUploadPhotoViewController.h"
#include "sell/MCSaleCarIndexView.h"
#include "sell/MCSaleCarIndexViewController.h"
#include "sell/MCSaleCarInfoView.h"
#include "sell/MCSaleCarListViewController.h"
#include "sell/MCSalePhotoView.h"

#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

class SellStartTest : public SellScreens
{
protected:
    // The index view is null until the page has loaded, so waiting for it means the button can be
    // tapped. EXPECT_TRUE is used because ASSERT_TRUE can't stand in a function that returns a
    // value; the screen is returned even when the wait fails.
    MCSaleCarIndexViewController* openStart(const QString& screenClass = QStringLiteral("4.7"))
    {
        auto* screen = open(new MCSaleCarIndexViewController, screenClass);
        EXPECT_TRUE(TestDriver::waitUntil([screen] { return screen->saleCarIndexView() != nullptr; }));
        return screen;
    }

    void tapSellNow() { ASSERT_TRUE(driver.tapText(QStringLiteral("立即卖车"))); }

    // "立即卖车" on an unfinished order, and the answer to the question.
    void answerResume(const QString& button)
    {
        tapSellNow();
        // The question appears only after the server has answered the query, so it can't be
        // expected right after the tap.
        ASSERT_TRUE(TestDriver::waitUntil([this] { return !alertMessage().isEmpty(); }));
        ASSERT_TRUE(driver.tapText(button));
    }

    // Back from the form, giving up what it holds.
    void leaveForm()
    {
        // The form asks before it lets go, hence the second tap. Leaving it doesn't have to
        // destroy it: the start page may still hold the object with its values.
        ASSERT_TRUE(driver.tap(backButton()));
        ASSERT_TRUE(driver.tapText(QStringLiteral("确定")));
        TestDriver::processEvents();
    }
};

TEST_F(SellStartTest, ShowsTheServersNoteOverTheStepsAndTheRecordsButton)
{
    openStart();
    EXPECT_NE(driver.findText(QStringLiteral("多家认证商家24小时内为您的爱车报价，价高者得，卖车全程免费。")), nullptr);
    // The failing text is printed, since all of them share this one check.
    for (const char* text : {"卖车流程", "1.提交车辆资料", "4.商家24小时内上门检测车辆并支付车款",
                             "*商家报价完成后您需要在1天内接受报价，否则订单自动失效", "我要卖车"})
        EXPECT_NE(driver.findText(QString::fromUtf8(text)), nullptr) << text;

    // The banner is loaded from the upload server's root followed by the path.
    EXPECT_TRUE(TestDriver::waitUntil([this] {
        // The log grows while the page loads and other pictures may be in it, so each poll
        // searches the whole list for the banner's path.
        for (const auto& request : server().receivedRequests(Endpoint::Upload))
            if (request.path == QLatin1String("/carupload/client/sample/car-2.png"))
                return true;
        return false;
    }));
    driver.screenshot(QStringLiteral("sell-start-375"));

    // The bar's right button opens the records.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.findAll<platform::Button>().size() > 0; }));
    // The button is recognised by where its top left corner lies in the window: 44 from the right
    // edge and 20 down, which is (331, 20) on a screen 375 wide.
    platform::Button* records = nullptr;
    for (platform::Button* button : driver.findAll<platform::Button>())
        if (button->mapTo(button->window(), QPoint()) == QPoint(int(platform::Screen::main().width()) - 44, 20))
            records = button;
    ASSERT_NE(records, nullptr);
    ASSERT_TRUE(driver.tap(records));
    EXPECT_NE(qobject_cast<MCSaleCarListViewController*>(homeTop()), nullptr);
}

TEST_F(SellStartTest, WithoutANoteTheBuiltInOneShowsAndAFailedLoadOffersARetry)
{
    // Has to be set before the screen opens, because opening it starts the load.
    server().setReply(Endpoint::Main, QStringLiteral("30106"), Reply::status(500));
    // openStart() would not do here: it expects the index view, which a failed load doesn't
    // create.
    auto* screen = open(new MCSaleCarIndexViewController);
    ASSERT_TRUE(waitForText(QStringLiteral("联网失败，点击重试")));
    EXPECT_EQ(screen->saleCarIndexView(), nullptr);

    // A success without any fields carries no note, so the page has to fall back on its built-in
    // text.
    server().setReply(Endpoint::Main, QStringLiteral("30106"), Reply::success());
    // The failure overlay takes the taps under it while it shows.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return driver.find<platform::ProgressHUD>() == nullptr; }));
    ASSERT_TRUE(driver.tapText(QStringLiteral("联网失败，点击重试")));
    ASSERT_TRUE(TestDriver::waitUntil([screen] { return screen->saleCarIndexView() != nullptr; }));
    EXPECT_NE(driver.findText(MCSaleCarIndexView::kDefaultConduct), nullptr);
    EXPECT_EQ(driver.findText(QStringLiteral("联网失败，点击重试")), nullptr);
}

TEST_F(SellStartTest, NothingUnfinishedOpensAnEmptyForm)
{
    openStart();
    tapSellNow();
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarMessageViewController*>(top) != nullptr; }));
    // The form came up after exactly one query.
    EXPECT_EQ(sent(QStringLiteral("30101")).size(), 1);
    EXPECT_NE(driver.findText(QStringLiteral("车辆信息")), nullptr);
}

TEST_F(SellStartTest, AnUnfinishedOrderGoesOnWithItsPhotosOrIsCancelled)
{
    // Returns the order's GUID, which the photo screen and the cancel request must both carry.
    const QString unfinished = unfinishedOrder();

    openStart();
    tapSellNow();
    ASSERT_TRUE(TestDriver::waitUntil([this] { return !alertMessage().isEmpty(); }));
    EXPECT_EQ(alertMessage(), QStringLiteral("您有未完成的提交，是否继续？"));
    ASSERT_TRUE(driver.tapText(QStringLiteral("继续")));
    // The photo screen is on top as soon as the button is tapped, so nothing is awaited. The cast
    // gives null for any other screen, which the next line catches.
    auto* photos = qobject_cast<MCCarUploadPhotoViewController*>(homeTop());
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->orderGUID(), unfinished);

    // Back on the start page: "取消" cancels the order and opens the form.
    homeNav()->popViewControllerAnimated(false);
    TestDriver::processEvents();
    answerResume(QStringLiteral("取消"));
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarMessageViewController*>(top) != nullptr; }));
    // first() is sure to find the request: the form opens only after the cancel has been answered,
    // and that was awaited above.
    const QVariantMap cancel = sent(QStringLiteral("30112")).first().fields;
    EXPECT_EQ(cancel.value("saleGUID").toString(), unfinished);
    EXPECT_EQ(cancel.value("state").toString(), QStringLiteral("8"));
    // A model of its own asks the server again, so the "0" shows that the server has taken the
    // cancel and not merely that the page moved on.
    MCSaleCarViewModel model;
    EXPECT_EQ(completed([&](auto done) { model.queryProcessRequest(done); }), QStringLiteral("YES"));
    EXPECT_EQ(model.processString(), QStringLiteral("0"));
}

// The start keeps the form and photo screens it opened: "取消" shows the form as the seller left it,
// "继续" the photo screen with the photos already chosen; a fresh start drops the held form.
TEST_F(SellStartTest, TheHeldFormAndPhotoScreensComeBackAsTheyWereLeft)
{
    openStart();
    tapSellNow();
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarMessageViewController*>(top) != nullptr; }));
    // A QPointer turns null when its object is deleted, which lets the test tell a held screen
    // from a dropped one. A plain pointer would dangle.
    QPointer<MCCarMessageViewController> form = qobject_cast<MCCarMessageViewController*>(homeTop());
    platform::TextField* mileage = form->saleCarInfoView()->textField(MCSaleCarInfoView::Mileage);
    driver.tap(mileage);
    driver.type(mileage, QStringLiteral("3.2"));
    leaveForm();
    ASSERT_NE(qobject_cast<MCSaleCarIndexViewController*>(homeTop()), nullptr);
    ASSERT_FALSE(form.isNull()) << "the start holds the form it opened";

    // Created while the start page is already open: the page asks at each tap, so the next one
    // finds the order.
    const QString unfinished = unfinishedOrder();
    answerResume(QStringLiteral("继续"));
    QPointer<MCCarUploadPhotoViewController> photos = qobject_cast<MCCarUploadPhotoViewController*>(homeTop());
    ASSERT_NE(photos, nullptr);
    // Marks this photo screen, so that a newly made one in its place would be noticed by its empty
    // slot.
    takePhoto(photos->salePhotoView()->slotView(0), Qt::red);
    ASSERT_FALSE(photos->photo(0).isNull());
    // The photo screen's own back leaves for the first screen; popped alone, it stays held.
    homeNav()->popViewControllerAnimated(false);
    TestDriver::processEvents();

    answerResume(QStringLiteral("继续"));
    // The same object, not just another photo screen for the same order.
    ASSERT_EQ(homeTop(), photos.data());
    EXPECT_FALSE(photos->photo(0).isNull()) << "the photo chosen before is still there";
    EXPECT_EQ(photos->orderGUID(), unfinished);
    homeNav()->popViewControllerAnimated(false);
    TestDriver::processEvents();

    answerResume(QStringLiteral("取消"));
    // The form has been held through both visits to the photo screen and must now return as the
    // same object.
    ASSERT_TRUE(waitForTop([&](auto* top) { return top == form.data(); }));
    EXPECT_EQ(form->saleCarInfoView()->textField(MCSaleCarInfoView::Mileage)->text(), QStringLiteral("3.2"));
    // The value must also be found on screen, not only in the field.
    EXPECT_NE(driver.findText(QStringLiteral("3.2")), nullptr);
    leaveForm();

    // Nothing unfinished now: a new, empty form in place of the held one.
    tapSellNow();
    // The type alone would also fit the old form, so the pointer must differ too. If the old form
    // is already gone, data() is null and the comparison still holds.
    ASSERT_TRUE(waitForTop(
        [&](auto* top) { return qobject_cast<MCCarMessageViewController*>(top) != nullptr && top != form.data(); }));
    // An object handed to deleteLater() goes only when the event loop runs, so this comes before
    // the check for null.
    TestDriver::processEvents();
    EXPECT_TRUE(form.isNull()) << "the dropped form is gone";
    auto* fresh = qobject_cast<MCCarMessageViewController*>(homeTop());
    EXPECT_TRUE(fresh->saleCarInfoView()->textField(MCSaleCarInfoView::Mileage)->text().isEmpty());
}

TEST_F(SellStartTest, OtherProgressRepliesAndFailures)
{
    openStart();
    // A failed cancel says so and opens nothing.
    server().setReply(Endpoint::Main, QStringLiteral("30101"), Reply::success({{"process", "1"}, {"guid", "gone"}}));
    tapSellNow();
    ASSERT_TRUE(TestDriver::waitUntil([this] { return !alertMessage().isEmpty(); }));
    // The order "gone" exists only in the prepared reply, so the server can't cancel it and the
    // request fails.
    ASSERT_TRUE(driver.tapText(QStringLiteral("取消")));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return alertMessage() == QStringLiteral("修改订单状态失败"); }));
    // The alert has to be closed here, or the check for an empty alert message further down would
    // find it.
    ASSERT_TRUE(driver.tapText(QStringLiteral("知道了")));
    EXPECT_NE(qobject_cast<MCSaleCarIndexViewController*>(homeTop()), nullptr);

    // Another process only hides the overlay.
    server().setReply(Endpoint::Main, QStringLiteral("30101"), Reply::success({{"process", "2"}}));
    tapSellNow();
    // The second query of this test; the first belongs to the failed cancel. Waiting for it keeps
    // the overlay check from passing before the query has gone out.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return sent(QStringLiteral("30101")).size() == 2; }));
    ASSERT_TRUE(TestDriver::waitUntil([this] { return overlayText().isNull(); }));
    EXPECT_NE(qobject_cast<MCSaleCarIndexViewController*>(homeTop()), nullptr);
    EXPECT_TRUE(alertMessage().isEmpty());

    // A failed query shows its message in the error overlay.
    server().setReply(Endpoint::Main, QStringLiteral("30101"), Reply::result(QStringLiteral("100002")));
    tapSellNow();
    // This failure is told in the overlay, while the failed cancel above used an alert.
    ASSERT_TRUE(TestDriver::waitUntil([this] { return overlayText() == QStringLiteral("服务器异常"); }));
    EXPECT_NE(qobject_cast<MCSaleCarIndexViewController*>(homeTop()), nullptr);
}

TEST_F(SellStartTest, ASecondTapWhileTheQueryRunsSendsNothing)
{
    openStart();
    // The 300 ms keep the first query unanswered while the second tap arrives.
    server().setReply(Endpoint::Main, QStringLiteral("30101"), Reply::delay(300));
    tapSellNow();
    tapSellNow();
    ASSERT_TRUE(waitForTop([](auto* top) { return qobject_cast<MCCarMessageViewController*>(top) != nullptr; }));
    // Counted after the form has opened, when both taps have been dealt with, so a second query
    // would show here.
    EXPECT_EQ(sent(QStringLiteral("30101")).size(), 1);
}

} // namespace
