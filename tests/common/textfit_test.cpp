/*
 * Fills rows and screens of the app with overlong texts on two phone sizes and checks the geometry
 * that results: texts stay in their row, neighbours do not overlap, and what a longer text pushes
 * down still has room. A typical test hands a new row to show(), which places it in the first
 * screen of the navigation controller, fills it with values like a server's answer, lets events
 * run and then finds the labels again by their text. Areas taken with LayoutChecks::inWindow share
 * one coordinate system, so widgets with different parents can be compared.
 */
#include "appraisal/MCEstimateListTableViewCell.h"
#include "appraisal/MMEstimateListModel.h"
#include "buy/MCBuyCarListView.h"
#include "buy/MMBuyCarListModel.h"
#include "cardetail/MCYuyueSeeCarCon.h"
#include "common/MCNavBaseViewController.h"
#include "community/MCHDCell.h"
#include "community/MCHDModel.h"
#include "home/MCFunctionTableViewCell.h"
#include "home/MCMarketTableViewCell.h"
#include "home/MMMarketListModel.h"
#include "offers/MCPriceForBusinessTableViewCell.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/NavigationController.h"
#include "platform/Screen.h"
#include "platform/Window.h"
#include "sell/MCSaleCarListTableViewCell.h"
#include "sell/MMYuyueCarModel.h"
#include "support/DevServerFixture.h"
#include "support/LayoutChecks.h"
#include "support/TestDriver.h"
#include "wallet/MCCardManagementViewController.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Serves both as content and as the key to find the label again, so the label has to keep the full
// text even where its drawing is cut.
const QString kLongTitle = QStringLiteral(
    "宝马 5系 2016款 528Li xDrive 豪华设计套装 领先型 加长版 四驱 自动 混合动力 旗舰版");
const QString kLongDealer = QStringLiteral("西安市雁塔区鸣骋二手车交易市场第三分店旗舰经营部");

// The rows and screens that show server texts, at the narrowest and the widest phone, with texts
// longer than their frames: every named text stays inside its row and ends in "…" when it is cut,
// and nothing is drawn over anything else. With SCREENSHOTS=1 each is saved for a look by eye.
class TextFitTest : public DevServerFixture, public ::testing::WithParamInterface<const char*>
{
protected:
    // The screen class is set before W is read, so that W is the width of the phone under test,
    // and before the controllers and the window are built. The fixture owns the navigation
    // controller; the window only gets a bare pointer to it.
    void SetUp() override
    {
        DevServerFixture::SetUp();
        TestDriver::resetPlatform();
        platform::Screen::setScreenClass(QString::fromLatin1(GetParam()));
        W = platform::Screen::main().width();
        nav = std::make_unique<platform::NavigationController>(new MCNavBaseViewController);
        window = std::make_unique<platform::Window>();
        window->setRootViewController(nav.get());
        window->makeKeyAndVisible();
        TestDriver::processEvents();
    }

    // Undoes SetUp in reverse. The window goes first because it refers to nav as its root; then
    // events run, so that deletions put off to the event loop can finish before the platform and
    // the server fixture are taken down.
    void TearDown() override
    {
        window.reset();
        nav.reset();
        TestDriver::processEvents();
        TestDriver::resetPlatform();
        DevServerFixture::TearDown();
    }

    // A row shown under the bar of the first screen, as a list shows it.
    template <class Row>
    Row* show(Row* row, qreal height)
    {
        // In Qt setParent hides the widget, so show() has to follow it. The parent view takes
        // ownership of the row, which is why the tests create rows with new and do not delete
        // them. W and height are qreal and are rounded to whole numbers by toRect.
        row->setParent(nav->topViewController()->view());
        row->setGeometry(QRectF(0, 64, W, height).toRect());
        row->show();
        TestDriver::processEvents();
        return row;
    }

    // The phone size is appended so that the two runs of one test save different pictures, as in
    // textfit-market-3.5 and textfit-market-5.5.
    void shot(const QString& name) const
    {
        driver.screenshot(name + QLatin1Char('-') + QString::fromLatin1(GetParam()));
    }

    // Null when the text is not found or is shown by a widget that is not a Label.
    platform::Label* label(const QString& text) const { return qobject_cast<platform::Label*>(driver.findText(text)); }

    qreal W = 0;
    std::unique_ptr<platform::NavigationController> nav;
    std::unique_ptr<platform::Window> window;
    TestDriver driver;
};

TEST_P(TextFitTest, MarketRowEndsALongTitleInsideTheRow)
{
    auto* row = show(new MCMarketTableViewCell, MCMarketTableViewCell::kHeight);
    row->creatUI(MMMarketListModel::initModelWithDic({{"title", kLongTitle},
                                                      {"licensetime", "2016-05"},
                                                      {"driverange", "3.2"},
                                                      {"city", "西安"},
                                                      {"nowprice", "23.5"}}));
    TestDriver::processEvents();
    platform::Label* title = label(kLongTitle);
    EXPECT_TRUE(LayoutChecks::textFits(title, row));
    EXPECT_TRUE(platform::LabelLayout::isTruncated(*title));
    shot(QStringLiteral("textfit-market"));
}

TEST_P(TextFitTest, AppointmentRecordKeepsTheDealerClearOfTheOrderTime)
{
    auto* row = show(new MCSaleCarListTableViewCell, 226);
    row->creatCell1(MMYuyueCarModel::initModelWithDic({{"business", kLongDealer},
                                                       {"addTime", "2026-12-17 10:20:30"},
                                                       {"vehicle", kLongTitle},
                                                       {"appointtime", "2026-12-20"},
                                                       {"driverange", "3.2"},
                                                       {"city", "西安"},
                                                       {"state", "1"}}));
    TestDriver::processEvents();
    platform::Label* dealer = label(kLongDealer);
    // The lookup needs the text as the row shows it: a prefix and only the date part of addTime,
    // without 10:20:30.
    platform::Label* time = label(QStringLiteral("订单时间: 2026-12-17"));
    EXPECT_TRUE(LayoutChecks::textFits(dealer, row));
    EXPECT_TRUE(LayoutChecks::textFits(time, row));
    EXPECT_TRUE(LayoutChecks::apart(dealer, time));
    EXPECT_TRUE(LayoutChecks::textFits(label(kLongTitle), row));
    shot(QStringLiteral("textfit-appointment-record"));
}

TEST_P(TextFitTest, BuyRecordEndsALongModelInsideTheRow)
{
    auto* row = show(new MCBuyCarListView, MCBuyCarListView::kHeight);
    MMBuyCarListModel model = MMBuyCarListModel::initModelWithDic({{"model", kLongTitle},
                                                                   {"addTime", "2026-12-17 10:20:30"},
                                                                   {"price", "10-15"},
                                                                   {"buyCity", "陕西 西安"},
                                                                   {"buyTime", "一个月内"},
                                                                   {"period", "7"},
                                                                   {"state", "0"}});
    row->creatUI(model);
    TestDriver::processEvents();
    EXPECT_TRUE(LayoutChecks::textFits(label(kLongTitle), row));
    shot(QStringLiteral("textfit-buy-record"));
}

TEST_P(TextFitTest, AppraisalRowKeepsTheLongPriceAndItsUnitInTheRow)
{
    // With 19 characters the price competes for room with 万元, which is a label of its own and is
    // looked up separately. The long dealer text is used as the city to crowd the row further.
    const QString price = QStringLiteral("123456789.123456789");
    auto* row = show(new MCEstimateListTableViewCell, MCEstimateListTableViewCell::kHeight);
    row->creatCell(MMEstimateListModel::initModelWithDic({{"carName", kLongTitle},
                                                          {"reportTime", "2026-12-17"},
                                                          {"licTime", "2016-05"},
                                                          {"kilometer", "3.2"},
                                                          {"licCity", kLongDealer},
                                                          {"price", price}}));
    TestDriver::processEvents();
    platform::Label* priceLabel = label(price);
    platform::Label* unit = label(QStringLiteral("万元"));
    EXPECT_TRUE(LayoutChecks::textFits(priceLabel, row));
    EXPECT_TRUE(LayoutChecks::textFits(unit, row));
    platform::Label* city = label(kLongDealer);
    EXPECT_TRUE(LayoutChecks::textFits(city, row));
    for (platform::Label* below : {priceLabel, unit})
        EXPECT_TRUE(LayoutChecks::apart(below, city));
    EXPECT_TRUE(LayoutChecks::apart(priceLabel, unit));
    EXPECT_TRUE(LayoutChecks::textFits(label(kLongTitle), row));
    shot(QStringLiteral("textfit-appraisal"));
}

TEST_P(TextFitTest, EventRowWrapsALongDateAndMovesWhatIsUnderIt)
{
    // The model is set first because the row's height is read from this frame afterwards, and that
    // height has to leave room for a date of several lines.
    MCHDModelFrame frame;
    frame.setModel(MCHDModel::makeGropeWithDict({{"title", kLongTitle},
                                                 {"date", "2027.01.03-2027.01.10 每天 09:00-18:00"},
                                                 {"couponCode", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                                 {"description", kLongTitle},
                                                 {"business", "鸣骋"},
                                                 {"createDate", "2026-12-17 10:20:30"}}));
    auto* row = show(new MCHDCell, frame.cellHight);
    row->setHdModelFrame(frame);
    TestDriver::processEvents();
    auto* date = qobject_cast<platform::Label*>(driver.findTextContaining(QStringLiteral("活动时间: 2027.01.03")));
    EXPECT_TRUE(LayoutChecks::textFits(date, row));
    EXPECT_FALSE(platform::LabelLayout::isTruncated(*date));
    // More than one shown line and no cut together mean that the date wrapped and is shown whole.
    EXPECT_GT(platform::LabelLayout::shownLines(*date).size(), 1);
    EXPECT_TRUE(LayoutChecks::apart(date, label(QStringLiteral("(优惠码: ABCDEFGHIJKLMNOPQRSTUVWXYZ)"))));
    // The business name has to end within the row's lower edge, which shows that cellHight counted
    // the extra date line.
    EXPECT_LE(LayoutChecks::inWindow(label(QStringLiteral("鸣骋"))).bottom(), LayoutChecks::inWindow(row).bottom());
    shot(QStringLiteral("textfit-event"));
}

// Has no base class, so creatUI can take it only by the names of its member functions; if the row
// calls one that is not here, the test no longer compiles.
struct Offer
{
    QString imagePath() const { return {}; }
    QString time() const { return QStringLiteral("2026-12-17 10:20:30"); }
    QString businessName() const { return kLongDealer; }
    QString price() const { return QStringLiteral("123.45"); }
};

TEST_P(TextFitTest, OfferRowKeepsTheTimeAndDealerClearOfThePrice)
{
    auto* row = show(new MCPriceForBusinessTableViewCell, 100);
    row->creatUI(Offer());
    TestDriver::processEvents();
    platform::Label* price = label(QStringLiteral("123.45万"));
    platform::Label* time = label(Offer().time());
    platform::Label* dealer = label(kLongDealer);
    for (platform::Label* text : {price, time, dealer})
        EXPECT_TRUE(LayoutChecks::textFits(text, row));
    EXPECT_TRUE(LayoutChecks::apart(time, price));
    EXPECT_TRUE(LayoutChecks::apart(dealer, price));
    EXPECT_TRUE(LayoutChecks::apart(time, dealer));
    shot(QStringLiteral("textfit-offer"));
}

TEST_P(TextFitTest, HomeTilesKeepTheirPicturesClearOfTheirTexts)
{
    auto* row = show(new MCFunctionTableViewCell, MCFunctionTableViewCell::kHeight);
    row->creatUI();
    TestDriver::processEvents();
    for (const QString& title : {QStringLiteral("我要买车"), QStringLiteral("车辆评估"), QStringLiteral("我要卖车")}) {
        platform::Label* text = label(title);
        ASSERT_NE(text, nullptr) << title.toStdString();
        QWidget* tile = text->parentWidget();
        // findChildren searches the whole subtree, so pictures and labels nested deeper in the
        // tile are included, and each picture is compared with each label.
        for (auto* picture : tile->findChildren<platform::ImageView*>())
            for (auto* words : tile->findChildren<platform::Label*>())
                EXPECT_TRUE(LayoutChecks::apart(picture, words)) << title.toStdString();
    }
    shot(QStringLiteral("textfit-home-tiles"));
}

TEST_P(TextFitTest, AddCardBoxShowsWholeInItsRow)
{
    // The controller is not pushed on screen. Its cell is asked for directly, with a null table
    // view, and then placed by show() like the other rows. Row 0 of section 0 is the one with
    // 添加新卡.
    MCCardManagementViewController list;
    const auto add = platform::IndexPath::indexPathForRow(0, 0);
    auto* row = show(list.cellForRowAtIndexPath(nullptr, add), list.heightForRowAtIndexPath(nullptr, add));
    platform::Label* text = label(QStringLiteral("添加新卡"));
    ASSERT_NE(text, nullptr);
    QWidget* box = text->parentWidget();
    const QRectF rowArea = LayoutChecks::inWindow(row);
    EXPECT_TRUE(rowArea.contains(LayoutChecks::inWindow(box)));
    // Ink can be lower than a full line, so the check builds an area one line high around the
    // middle of the ink. With the middle at 100 and a line height of 20 that is 90 to 110, which
    // must lie in the box. A picture may end at 92 at most, 2 below the top of that line.
    const QRectF ink = LayoutChecks::inkRect(text);
    const qreal lineHeight = QFontMetricsF(text->font()).height();
    const qreal middle = ink.center().y();
    EXPECT_TRUE(
        LayoutChecks::inWindow(box).contains(QRectF(ink.left(), middle - lineHeight / 2, ink.width(), lineHeight)));
    for (auto* picture : box->findChildren<platform::ImageView*>())
        EXPECT_TRUE(LayoutChecks::inWindow(picture).bottom() <= middle - lineHeight / 2 + 2);
    shot(QStringLiteral("textfit-add-card"));
}

TEST_P(TextFitTest, AppointmentLockNoticeAndButtonStayClearOfTheFooter)
{
    auto* form = new MCYuyueSeeCarCon;
    nav->pushViewController(form, false);
    TestDriver::processEvents();
    ASSERT_TRUE(driver.tap(form->lockOption()));
    ASSERT_TRUE(form->notice()->isVisible());
    const QRectF screen = LayoutChecks::inWindow(form->view());
    EXPECT_TRUE(screen.contains(LayoutChecks::inWindow(form->submitButton())));
    // Parts of the footer may be hidden while the option is on; a hidden part covers nothing, so
    // it is skipped.
    for (QWidget* part : form->footer()) {
        if (!part->isVisible())
            continue;
        EXPECT_TRUE(LayoutChecks::apart(part, form->notice()));
        EXPECT_TRUE(LayoutChecks::apart(part, form->submitButton()));
    }
    shot(QStringLiteral("textfit-appointment-locked"));

    // Unlocked, the form is short again and the footer shows.
    ASSERT_TRUE(driver.tap(form->lockOption()));
    for (QWidget* part : form->footer())
        EXPECT_TRUE(part->isVisible());
}

// With no name function given, gtest names these runs by index, so the dots in the values do not
// matter for test names. The values go unchanged to setScreenClass and into the picture names.
INSTANTIATE_TEST_SUITE_P(NarrowestAndWidest, TextFitTest, ::testing::Values("3.5", "5.5"));

} // namespace
