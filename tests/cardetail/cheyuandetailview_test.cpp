/*
 * The tests build the body of the car detail page from dictionaries, without a server, and read
 * the result back from its labels, carousel, buttons and returned height. A build goes through
 * createUIwithDict, which puts defaults in place of absent fields and can be called again on the
 * same view. Animation and screen class are settings outside the view, so the fixture resets the
 * platform before a test and turns animation off after it.
 */
#include "cardetail/MCCheYuanDetailView.h"
#include "net/ServerConfig.h"
#include "platform/Animation.h"
#include "platform/FocusImageFrame.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/LabelLayout.h"
#include "platform/Screen.h"
#include "support/TestDriver.h"

#include <QTest>
#include <QTextDocumentFragment>
#include <gtest/gtest.h>

namespace {

// Notes each call under a short word in the order it arrives, so one comparison shows which button
// reached which method and that none fired twice.
struct Taps : MCCheYuanDetailViewDelegate
{
    QStringList calls;
    void bussnessInfomation() override { calls << "dealer"; }
    void seeJianCeReport() override { calls << "report"; }
    void FenQiInfoClick() override { calls << "instalment"; }
};

class CheYuanDetailViewTest : public ::testing::Test
{
protected:
    void SetUp() override { TestDriver::resetPlatform(); }
    // Runs even when a test ends early on a failed assertion, so animation switched on in one test
    // does not reach the next.
    void TearDown() override { platform::Animation::setEnabled(false); }

    // What the body shows, rich texts as a person reads them; the visible labels only.
    static QStringList shown(QWidget* body)
    {
        // Widgets of an earlier build may still wait for their deferred deletion. Without this
        // flush their labels could be found as well and spoil the counts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList texts;
        for (QLabel* label : body->findChildren<QLabel*>()) {
            // isVisibleTo tells whether the label would be seen if the body were shown. isVisible
            // would be false throughout, as the body itself is not shown in these tests.
            if (!label->isVisibleTo(body) || label->text().isEmpty())
                continue;
            texts << (label->textFormat() == Qt::RichText ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                          : label->text());
        }
        return texts;
    }
};

// Without data the body shows its defaults and the placeholder photo.
TEST_F(CheYuanDetailViewTest, WithoutDataTheBodyShowsItsDefaults)
{
    MCCheYuanDetailView body(QRectF(0, 0, 375, 220));
    const double height = body.createUIwithDict({});
    EXPECT_GT(height, 220);
    const QStringList texts = shown(&body);
    // With nothing said about them, the two counts stand at 30 and 50 and the checks count as
    // passed, 31 of 31 and 17 of 17.
    for (const char* text :
         {"0 万", "省0万", "新车售价0万", "30 次", "50 次", "首付  万 , 月供 0.0 元", "营运", "正规保养", "次",
          "事故排查 (31/31项):", "驾驶检测 (17/17项):", "本车由: 五级评估师- 检测", "本产品由 \"\" 检测并提供质保"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    // A carousel is built for real photos, so its absence stands for the placeholder.
    EXPECT_TRUE(body.findChildren<platform::FocusImageFrame*>().isEmpty());
}

// Prices show their whole parts; the usage grid reads its codes; the summary marks what failed.
TEST_F(CheYuanDetailViewTest, TheBodyShowsTheOverviewsFigures)
{
    MCCheYuanDetailView body(QRectF(0, 0, 375, 220));
    // The saving is the difference of the whole parts: 20 - 12 = 8, where 20.5 - 12.8 would be cut
    // to 7. The empty "browsecount" falls back to 50. One collision item is "0", so 30 of 31
    // checks pass, while the absent "appearance" stays at 28 of 28.
    body.createUIwithDict({
        {"title", "大众 朗逸 2019款"},
        {"nowprice", "12.8"},
        {"newprice", "20.5"},
        {"attentioncount", "7"},
        {"browsecount", ""},
        {"firstpayment", "3.84"},
        {"monthpayment", "2990"},
        {"licencetime", "2019-05"},
        {"driverangeinfo", "3.5"},
        {"address", "西安"},
        {"businessname", "曲江名车汇"},
        {"useInfo",
         QVariantMap{{"useful", ""}, {"maintenance", "0"}, {"transfercount", "2"}, {"yearly", "2027-05-01"}}},
        {"checkinfo",
         QVariantMap{{"level", "三级"},
                     {"checker", "李明"},
                     {"collision", QVariantList{QVariantMap{{"0", "1"}}, QVariantMap{{"1", "0"}}}}}},
    });
    const QStringList texts = shown(&body);
    for (const char* text :
         {"大众 朗逸 2019款", "12 万", "省8万", "新车售价20万", "7 次", "50 次", "首付 3.84 万 , 月供 2990 元",
          "2019-05", "3.5万公里", "西安", "非营运", "非正规保养", "2次", "2027-05-01", "本车由: 三级评估师-李明 检测",
          "事故排查 (30/31项):", "外观检测 (28/28项):", "本产品由 \"曲江名车汇\" 检测并提供质保"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(texts.count(QStringLiteral("2019-05")), 2) << "the overview and the guarantee grids";
}

// Prices beyond any price, negative or no number show as 0, never as a wrapped integer; counts show
// as the server wrote them.
TEST_F(CheYuanDetailViewTest, PricesOutOfRangeShowAsZero)
{
    // Each price is cut on its own before the saving is taken: 12.8 against 1e308 gives 0 - 12 =
    // -12. The last case sits at the limit, where 1e9 becomes 0 and 999999999.5 still shows as
    // 999999999.
    const struct
    {
        QVariant now;
        QVariant fresh;
        // Text is shown unchanged, but a number is first converted: the text "1e308" stays as it
        // is and the double reads "1e+308".
        QVariant count;
        QStringList texts;
    } cases[] = {
        {"1e308", "20", "1e308", {"0 万", "省20万", "新车售价20万", "1e308 次"}},
        {"12.8", "1e308", "-5", {"12 万", "省-12万", "新车售价0万", "-5 次"}},
        {"-3.5", "-1e308", 1e308, {"0 万", "省0万", "新车售价0万", "1e+308 次"}},
        {"inf", "nan", "", {"0 万", "省0万", "新车售价0万", "30 次"}},
        {1e9, 999999999.5, "7", {"0 万", "省999999999万", "新车售价999999999万", "7 次"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.now.toString().toStdString() + " / " + c.fresh.toString().toStdString());
        MCCheYuanDetailView body(QRectF(0, 0, 375, 220));
        body.createUIwithDict({{"nowprice", c.now}, {"newprice", c.fresh}, {"attentioncount", c.count}});
        const QStringList texts = shown(&body);
        for (const QString& text : c.texts)
            EXPECT_TRUE(texts.contains(text)) << text.toStdString();
    }
}

// The photos in carousel order: "otherImage", the single photos in their order, "carImage"; empty
// paths and lists that are not lists left out.
TEST_F(CheYuanDetailViewTest, PhotosComeInTheirOrderWithTheirCaptions)
{
    // Five keys give four photos: "top" is empty and "lic3" null, so they drop out and the
    // captions do not count them.
    const QVariantMap dict{{"otherImage", QVariantList{"a.png", "b.png"}},
                           {"left45", "c.png"},
                           {"top", ""},
                           {"lic3", QString()},
                           {"carImage", QVariantList{"d.png"}}};
    EXPECT_EQ(MCCheYuanDetailView::photoPaths(dict), QStringList({"a.png", "b.png", "c.png", "d.png"}));
    // A plain text under "otherImage" and a number under "carImage" are no lists and add nothing,
    // which leaves the single photo.
    EXPECT_EQ(MCCheYuanDetailView::photoPaths({{"otherImage", "a.png"}, {"center", "e.png"}, {"carImage", 3}}),
              QStringList({"e.png"}));

    MCCheYuanDetailView body(QRectF(0, 0, 375, 220));
    body.createUIwithDict(dict);
    const auto carousels = body.findChildren<platform::FocusImageFrame*>();
    ASSERT_EQ(carousels.size(), 1);
    const QList<platform::FocusImageItem>& items = carousels.first()->items();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items.at(0).title, QStringLiteral("1/4"));
    EXPECT_EQ(items.at(2).title, QStringLiteral("3/4"));
    EXPECT_EQ(items.at(2).imageUrl, QUrl(ServerConfig::imageBaseUrl() + "c.png"));
    // The carousel reaches 2 past the body on each side: it starts at -2 and is 375 + 4 = 379
    // wide.
    EXPECT_EQ(carousels.first()->geometry(), QRect(-2, 0, 379, 190));
}

// A second build takes the place of the first, with the new height.
TEST_F(CheYuanDetailViewTest, ASecondBuildLeavesOneBody)
{
    MCCheYuanDetailView body(QRectF(0, 0, 375, 220));
    body.createUIwithDict({{"title", "第一辆"}, {"description", "短"}});
    // Four hundred characters wrap over many lines, so the height returned has to come from this
    // build and not from the short first one.
    const double height = body.createUIwithDict({{"title", "第二辆"}, {"description", QString(400, QChar(0x8F66))}});
    const QStringList texts = shown(&body);
    EXPECT_FALSE(texts.contains(QStringLiteral("第一辆")));
    EXPECT_EQ(texts.count(QStringLiteral("第二辆")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("事故排查 (31/31项):")), 1);
    EXPECT_GT(height, MCCheYuanDetailView(QRectF(0, 0, 375, 220)).createUIwithDict({}) + 100)
        << "the long description grows it";
}

// The taps reach the delegate.
TEST_F(CheYuanDetailViewTest, TapsReachTheDelegate)
{
    MCCheYuanDetailView body(QRectF(0, 0, 375, 220));
    Taps taps;
    body.setDelegate(&taps);
    body.createUIwithDict({});
    body.instalmentButton()->click();
    // The guarantee line is the way to the dealer, so its button has to call bussnessInfomation.
    body.guaranteeButton()->click();
    body.reportButton()->click();
    EXPECT_EQ(taps.calls, QStringList({"instalment", "dealer", "report"}));
}

// The guarantee line moves back and forth by its excess when wider than its room, and stands still
// otherwise.
TEST_F(CheYuanDetailViewTest, ALongGuaranteeLineScrollsAndAShortOneStandsStill)
{
    platform::Animation::setEnabled(true);
    MCCheYuanDetailView body(QRectF(0, 0, 375, 220));
    body.createUIwithDict({{"businessname", "车行"}});
    // Gives a movement time to show before the position is read; 50 is where the line rests.
    QTest::qWait(300);
    EXPECT_EQ(body.shangjiaGaishu()->x(), 50);

    body.createUIwithDict({{"businessname", "西安新世纪汽车交易市场精品二手车展厅与鸣骋汽车文化产业园联合展销中心"}});
    // Fetched again, since the second build replaced the first one's widgets.
    platform::Label* line = body.shangjiaGaishu();
    const int excess = line->width() - (375 - 90);
    ASSERT_GT(excess, 0);
    int leftmost = line->x();
    QElapsedTimer clock;
    clock.start();
    // The position is sampled, because a line that moves back and forth may be at its start again
    // when the time is up. The leftmost x seen tells whether it moved, and whether it went too
    // far.
    while (clock.elapsed() < 700) {
        QTest::qWait(50);
        leftmost = std::min(leftmost, line->x());
    }
    EXPECT_LT(leftmost, 50);
    EXPECT_GE(leftmost, 50 - excess);
}

// A long guarantee line that cannot move ends in "…" before the box on its right, not under it.
TEST_F(CheYuanDetailViewTest, ALongGuaranteeLineThatStandsStillEndsInAnEllipsis)
{
    platform::Animation::setEnabled(false);
    for (const qreal W : {320.0, 414.0}) {
        // Set before the view is built, so that the layout meets a screen class that goes with W.
        platform::Screen::setScreenClass(W == 320 ? QStringLiteral("3.5") : QStringLiteral("5.5"));
        MCCheYuanDetailView body(QRectF(0, 0, W, 220));
        body.createUIwithDict({{"businessname", "西安新世纪汽车交易市场精品二手车展厅"}});
        platform::Label* line = body.shangjiaGaishu();
        // right() of a QRect is the last column inside it, so 1 is added to get the edge: at W =
        // 320 it may reach 280.
        EXPECT_LE(line->geometry().right() + 1, W - 40) << W;
        EXPECT_TRUE(platform::LabelLayout::isTruncated(*line)) << W;
        // value(0) gives an empty text when there is no line, so the check fails instead of
        // reading past the list.
        EXPECT_TRUE(platform::LabelLayout::shownLines(*line).value(0).endsWith(QChar(0x2026))) << W;
    }
}

} // namespace
