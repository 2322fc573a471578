#include "IndexBarProbe.h"
#include "PickerHost.h"
#include "common/ComponentFactory.h"
#include "common/MCNavBaseViewController.h"
#include "common/WNTips.h"
#include "home/MCMarketViewController.h"
#include "pickers/MCIndexBarLabel.h"
#include "pickers/MCSelectBrandViewController.h"
#include "pickers/MCSelectCarViewController.h"
#include "pickers/MCSelectSeriesViewController.h"
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ProgressHUD.h"
#include "platform/TextField.h"
#include "platform/ViewTag.h"
#include "support/DevServerFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

using devserver::Endpoint;
using devserver::Reply;

namespace {

const QString kCarType = QStringLiteral("CARTYPE");
const QString kOpenChain = QStringLiteral("选择车型…");
const QString kNothingYet = QStringLiteral("未选择");

// A form's car-type row as the sell, appraisal and buy forms have it: clear the record, push the brand
// picker and keep it; each time the form shows again, take the record when there is one.
class FormScreen : public MCNavBaseViewController
{
public:
    explicit FormScreen(bool buyCarFlag = false)
        : m_buyCarFlag(buyCarFlag)
    {
    }

    void setButtonString() override
    {
        MCNavBaseViewController::setButtonString();
        titleString = QStringLiteral("表单");
    }

    void viewDidLoad() override
    {
        MCNavBaseViewController::viewDidLoad();
        ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(20, 100, 200, 40), this, 0,
            [this](platform::Button*) {
                WNTips::saveUserDefaults(QVariant(), kCarType);
                auto* picker = new MCSelectCarViewController;
                picker->setBuyCarFlag(m_buyCarFlag);
                m_pickerOpened = true;
                navigationController()->pushViewController(picker, true);
            },
            kOpenChain, Qt::black, QFont(), view());
        carType = ComponentFactory::labelWithFrame(QRectF(20, 160, 335, 40), Qt::black, {}, std::nullopt, kNothingYet,
                                                   view());
    }

    void viewWillAppear(bool animated) override
    {
        MCNavBaseViewController::viewWillAppear(animated);
        if (!m_pickerOpened)
            return;
        const QVariantMap record = WNTips::loadUserDefaults(kCarType).toMap();
        if (record.isEmpty())
            return;
        carType->setText(QStringLiteral("%1 %2 %3")
                             .arg(record.value(QStringLiteral("BRAND")).toString(),
                                  record.value(QStringLiteral("SERIES")).toString(),
                                  record.value(QStringLiteral("MODEL")).toString()));
        ++recordsRead;
    }

    platform::Label* carType = nullptr;
    int recordsRead = 0;

private:
    bool m_buyCarFlag;
    bool m_pickerOpened = false;
};

// The market tab's root as the brand picker sees it: first in its stack. Its own list stays out of
// these tests; its brand filter is the same hand-over as the form's.
class MarketRoot : public MCMarketViewController
{
public:
    explicit MarketRoot(bool buyCarFlag)
        : m_buyCarFlag(buyCarFlag)
    {
    }

    void viewDidLoad() override
    {
        MCNavBaseViewController::viewDidLoad();
        ComponentFactory::buttonWithType(
            platform::Button::Type::Custom, QRectF(20, 100, 200, 40), this, 0,
            [this](platform::Button*) {
                WNTips::saveUserDefaults(QVariant(), kCarType);
                auto* picker = new MCSelectCarViewController;
                picker->setBuyCarFlag(m_buyCarFlag);
                navigationController()->pushViewController(picker, true);
            },
            kOpenChain, Qt::black, QFont(), view());
    }
    void viewWillAppear(bool) override {}
    void viewDidAppear(bool) override {}
    void viewWillDisappear(bool animated) override { MCNavBaseViewController::viewWillDisappear(animated); }

private:
    bool m_buyCarFlag;
};

QVariantMap storedRecord()
{
    return WNTips::loadUserDefaults(kCarType).toMap();
}

class CarTypeChainTest : public DevServerFixture
{
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        TestDriver::resetPlatform();
    }

    void TearDown() override
    {
        host.reset();
        DevServerFixture::TearDown();
    }

    template <class Root>
    Root* open(Root* root)
    {
        host = std::make_unique<PickerHost>(root);
        return root;
    }

    TestDriver& driver() { return host->driver; }

    bool waitForText(const QString& text) const
    {
        return TestDriver::waitUntil([&] { return host->driver.findText(text) != nullptr; });
    }

    // Opens the chain and waits for the brands.
    void openBrandPicker()
    {
        ASSERT_TRUE(driver().tapText(kOpenChain));
        ASSERT_TRUE(waitForText(QStringLiteral("奥迪"))) << "no brand list";
    }

    platform::TableView* shownList() const { return host->driver.find<platform::TableView>(); }

    MCIndexBarLabel* indexBar() const
    {
        return qobject_cast<MCIndexBarLabel*>(host->driver.findTextContaining(QStringLiteral("A\n\nB\n\nC")));
    }

    // Taps the index bar where it shows the letter at `position`.
    void tapIndexBar(int position)
    {
        MCIndexBarLabel* bar = indexBar();
        ASSERT_NE(bar, nullptr);
        const QList<int> letters = IndexBarProbe::letterCentres(bar);
        ASSERT_LT(position, letters.size());
        ASSERT_TRUE(IndexBarProbe::touch(bar, letters[position]));
    }

    // The brand at the top of the list, below its section's header.
    QString topBrand() const
    {
        const QStringList shown = PickerHost::shownTexts(shownList());
        for (const QString& text : shown)
            if (text.size() > 1)
                return text;
        return {};
    }

    std::unique_ptr<PickerHost> host;
};

TEST_F(CarTypeChainTest, AChosenModelLeavesTheFullRecordAndReturnsToTheForm)
{
    auto* form = open(new FormScreen);
    WNTips::saveUserDefaults(QVariantMap{{QStringLiteral("BRAND"), QStringLiteral("旧的")}}, kCarType);
    openBrandPicker();
    EXPECT_TRUE(storedRecord().isEmpty()) << "opening the chain clears the earlier choice";

    tapIndexBar(10); // M
    ASSERT_TRUE(driver().tapText(QStringLiteral("马自达")));
    ASSERT_TRUE(waitForText(QStringLiteral("马自达3 昂克赛拉")));
    EXPECT_NE(driver().findText(QStringLiteral("选择车型")), nullptr);
    ASSERT_TRUE(driver().tapText(QStringLiteral("马自达3 昂克赛拉")));
    ASSERT_TRUE(waitForText(QStringLiteral("2016款 三厢 1.5L 自动舒适型")));
    EXPECT_NE(driver().findText(QStringLiteral("选择年款与排量")), nullptr);
    driver().screenshot(QStringLiteral("cartype-models"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("2016款 三厢 1.5L 自动舒适型")));

    const QVariantMap expected{{QStringLiteral("BRAND"), QStringLiteral("马自达")},
                               {QStringLiteral("SERIES"), QStringLiteral("马自达3 昂克赛拉")},
                               {QStringLiteral("MODEL"), QStringLiteral("2016款 三厢 1.5L 自动舒适型")},
                               {QStringLiteral("MODELID"), QStringLiteral("220101")},
                               {QStringLiteral("PRICE"), QStringLiteral("12.69")}};
    EXPECT_EQ(storedRecord(), expected);
    ASSERT_EQ(host->nav->viewControllers().size(), 1) << "the brand picker and the series list are gone";
    EXPECT_EQ(host->top(), form);
    EXPECT_EQ(form->carType->text(), QStringLiteral("马自达 马自达3 昂克赛拉 2016款 三厢 1.5L 自动舒适型"));

    // The names went back to the server as they came, the space in the series included, and the
    // vehicle-data requests carry no session keys.
    const QList<devserver::ReceivedRequest> requests = server().receivedRequests(Endpoint::Vehicle);
    ASSERT_EQ(requests.size(), 3);
    EXPECT_EQ(requests[2].fields,
              (QVariantMap{{QStringLiteral("SERVICE"), QStringLiteral("1028")},
                           {QStringLiteral("BRAND"), QStringLiteral("马自达")},
                           {QStringLiteral("SERIES"), QStringLiteral("马自达3 昂克赛拉")}}));
}

TEST_F(CarTypeChainTest, BackingOutAtAnyDepthLeavesNoRecordAndTheFormKeepsItsChoice)
{
    for (int depth = 1; depth <= 3; ++depth) {
        SCOPED_TRACE(depth);
        auto* form = open(new FormScreen);
        form->carType->setText(QStringLiteral("大众 朗逸 之前的"));
        openBrandPicker();
        if (depth >= 2) {
            ASSERT_TRUE(driver().tapText(QStringLiteral("本田")));
            ASSERT_TRUE(waitForText(QStringLiteral("雅阁")));
        }
        if (depth >= 3) {
            ASSERT_TRUE(driver().tapText(QStringLiteral("雅阁")));
            ASSERT_TRUE(waitForText(QStringLiteral("2016款 2.0L LX 舒适版")));
        }
        while (host->nav->viewControllers().size() > 1)
            ASSERT_TRUE(host->tapBack());
        EXPECT_EQ(host->top(), form);
        EXPECT_FALSE(WNTips::loadUserDefaults(kCarType).isValid());
        EXPECT_EQ(form->carType->text(), QStringLiteral("大众 朗逸 之前的"));
        EXPECT_EQ(form->recordsRead, 0);
        host.reset();
    }
}

TEST_F(CarTypeChainTest, TheMarketTakesABrandAloneAndOnlyWithTheBuyFlag)
{
    open(new MarketRoot(true));
    openBrandPicker();
    ASSERT_TRUE(driver().tapText(QStringLiteral("宝马")));
    EXPECT_EQ(host->nav->viewControllers().size(), 1) << "straight back to the market";
    EXPECT_EQ(storedRecord(),
              (QVariantMap{{QStringLiteral("BRAND"), QStringLiteral("宝马")},
                           {QStringLiteral("SERIES"), QString()},
                           {QStringLiteral("MODEL"), QString()},
                           {QStringLiteral("MODELID"), QString()}}));
    EXPECT_EQ(server().receivedRequests(Endpoint::Vehicle).size(), 1) << "no series list was loaded";
    host.reset();

    open(new MarketRoot(false));
    openBrandPicker();
    ASSERT_TRUE(driver().tapText(QStringLiteral("宝马")));
    EXPECT_TRUE(qobject_cast<MCSelectCarViewController*>(host->top())) << "without the flag a tap does nothing";
    EXPECT_FALSE(WNTips::loadUserDefaults(kCarType).isValid());
}

TEST_F(CarTypeChainTest, SearchFindsOnlyAnExactNameAndTheButtonServesOnce)
{
    open(new FormScreen);
    openBrandPicker();
    auto* field = qobject_cast<platform::TextField*>(
        platform::viewWithTag(host->top()->view(), MCSelectCarViewController::kSearchFieldTag));
    // The base screen's hidden retry button shares the tag; the search button is the one showing.
    auto* button = qobject_cast<platform::Button*>(driver().findTag(MCSelectCarViewController::kSearchButtonTag));
    ASSERT_TRUE(field && button);

    driver().type(field, QStringLiteral("宝"));
    ASSERT_TRUE(driver().tap(button));
    ASSERT_TRUE(waitForText(QStringLiteral("没有查到结果")));
    driver().screenshot(QStringLiteral("cartype-search-nothing"));
    ASSERT_TRUE(driver().tapText(QStringLiteral("知道了")));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_TRUE(qobject_cast<MCSelectCarViewController*>(host->top()));

    driver().type(field, QStringLiteral("马"));
    ASSERT_TRUE(driver().tap(button));
    ASSERT_TRUE(waitForText(QStringLiteral("宝马3系")));
    auto* series = qobject_cast<MCSelectBrandViewController*>(host->top());
    ASSERT_NE(series, nullptr);
    EXPECT_EQ(series->brandString(), QStringLiteral("宝马"));

    ASSERT_TRUE(host->tapBack());
    EXPECT_FALSE(button->isEnabled()) << "the button served its search";

    // The keyboard's search key still searches.
    field->setFocus();
    field->clear();
    driver().type(field, QStringLiteral("Jeep"));
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(waitForText(QStringLiteral("自由光")));
}

TEST_F(CarTypeChainTest, BrandsFallIntoLetterSectionsInReplyOrder)
{
    QJsonArray brands;
    for (const QJsonValue& brand :
         {QJsonValue(QStringLiteral("奥迪")), QJsonValue(QStringLiteral("宝马")), QJsonValue(QStringLiteral("Jeep")),
          QJsonValue(QStringLiteral("大众")), QJsonValue(QStringLiteral("本田")), QJsonValue(7), QJsonValue(),
          QJsonValue(QStringLiteral("3系俱乐部"))})
        brands.append(brand.isUndefined() ? QJsonValue(QJsonObject{}) : QJsonValue(QJsonObject{{"BRAND", brand}}));
    server().setReply(Endpoint::Vehicle, QStringLiteral("1026"),
                      Reply::json(QJsonObject{{"RESULT", "100000"}, {"DATAS", brands}}));

    open(new FormScreen);
    openBrandPicker();
    // Rows without a text brand are left out; a digit sorts before the letters.
    EXPECT_EQ(PickerHost::shownTexts(shownList()),
              (QStringList{"3", "3系俱乐部", "A", "奥迪", "B", "宝马", "本田", "D", "大众", "J", "Jeep"}));
}

TEST_F(CarTypeChainTest, ALetterOfTheIndexBarOpensThatLettersSection)
{
    open(new FormScreen);
    openBrandPicker();
    driver().screenshot(QStringLiteral("cartype-brands"));

    // The bar lists 21 letters, the list only those with brands: from Q on, a letter's place on the
    // bar and its section's place in the list differ.
    struct Case
    {
        int barPosition;
        const char* letter;
        QString firstBrand;
    };
    const Case cases[] = {{13, "Q", "奇瑞"}, {7, "J", "吉利"}, {4, "F", "丰田"}, {0, "A", "奥迪"}, {2, "C", "长安"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        tapIndexBar(c.barPosition);
        EXPECT_EQ(topBrand(), c.firstBrand);
    }

    // A letter without brands (N) leaves the list where it is.
    tapIndexBar(7);
    tapIndexBar(11);
    EXPECT_EQ(topBrand(), QStringLiteral("吉利"));
}

TEST_F(CarTypeChainTest, EveryLetterOfTheBarShowsFadedAndJumpsOnSmallAndLargeScreens)
{
    for (const char* screenClass : {"3.5", "5.5"}) {
        SCOPED_TRACE(screenClass);
        platform::Screen::setScreenClass(QString::fromLatin1(screenClass));
        open(new FormScreen);
        openBrandPicker();
        MCIndexBarLabel* bar = indexBar();
        ASSERT_NE(bar, nullptr);
        driver().screenshot(QStringLiteral("cartype-brands-") + QString::fromLatin1(screenClass));

        const QStringList letters = bar->letters();
        const QList<int> shownAt = IndexBarProbe::letterCentres(bar);
        ASSERT_EQ(shownAt.size(), letters.size()) << "every letter shows inside the bar";
        // The bar fades as a whole: its letters show grey, not black.
        EXPECT_GT(IndexBarProbe::darkestInk(bar), 50);
        const QStringList sections = IndexBarProbe::sectionTitles(shownList());
        ASSERT_TRUE(sections.contains(QStringLiteral("Z"))) << "the sample brands reach the last letter";
        for (int i = 0; i < letters.size(); ++i) {
            SCOPED_TRACE(letters[i].toStdString());
            ASSERT_TRUE(IndexBarProbe::touch(bar, shownAt[i]));
            if (sections.contains(letters[i])) {
                EXPECT_TRUE(IndexBarProbe::showsSectionBelowItsHeader(shownList(), letters[i]));
            }
        }
        host.reset();
    }
}

TEST_F(CarTypeChainTest, AFailedLoadShowsTheErrorStatusAndNoList)
{
    struct Case
    {
        const char* name;
        Reply reply;
        QString toast;
    };
    // The network failure first: its status shows before any reply of the run has been judged.
    const Case cases[] = {
        {"dropped connection", Reply::drop(), QStringLiteral("联网失败，请检查网络后再试")},
        {"reply code in the table", Reply::json(QJsonObject{{"result", "100002"}}), QStringLiteral("服务器异常")},
        // The message is looked up by the lower-case key only; the code still shows.
        {"upper-case reply code", Reply::json(QJsonObject{{"RESULT", "100002"}}),
         QStringLiteral("请求失败（代码 100002），请稍后再试")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server().setReply(Endpoint::Vehicle, QStringLiteral("1026"), c.reply);
        open(new FormScreen);
        ASSERT_TRUE(driver().tapText(kOpenChain));
        ASSERT_TRUE(TestDriver::waitUntil([&] { return driver().find<platform::ProgressHUD>() != nullptr; }));
        EXPECT_EQ(driver().find<platform::ProgressHUD>()->labelText(), c.toast);
        // The status overlay in its own light style, from its first showing on.
        EXPECT_EQ(driver().find<platform::ProgressHUD>()->bezelColor(), QColor(Qt::white));
        EXPECT_EQ(shownList(), nullptr);
        EXPECT_TRUE(qobject_cast<MCSelectCarViewController*>(host->top()));
        host.reset();
    }
}

} // namespace
