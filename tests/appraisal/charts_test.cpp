/*
 * Checks the geometry, scales and labels of the price trend and stock charts, and the half-month
 * dates under the stock chart. The chart tests fill a model, pass it to a cell's creatUI and read
 * back the tick labels, line points, buttons and title; no server or page takes part. Tapping is
 * simulated by handing a button to pointAction. Expected points are written out as sums, so the
 * column, level and offset in them stay visible. The date test calls a static function with fixed
 * days and so does not depend on the clock.
 */
#include "appraisal/MCEstimateItemTableViewCell.h"
#include "appraisal/MCExistCarTableViewCell.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/Screen.h"
#include "support/TestDriver.h"

#include <QTextDocumentFragment>
#include <gtest/gtest.h>

namespace {

// The charts on the 375 × 667 phone: columns of (375 − 34) / columns points, a value v at
// 187 − v × 156 / top in the chart area, which starts 56 points down the row; a dot's centre lies
// 14.5 right of its column centre and 1.5 below its level.
class ChartsTest : public ::testing::Test
{
protected:
    // Resetting before and after keeps platform state from passing between tests in either
    // direction.
    void SetUp() override { TestDriver::resetPlatform(); }
    void TearDown() override { TestDriver::resetPlatform(); }

    static QStringList texts(const QList<platform::Label*>& labels)
    {
        QStringList found;
        for (const platform::Label* label : labels)
            found.append(label->text());
        return found;
    }

    // The title is held as HTML; this strips the markup so that the wording alone is compared.
    static QString plain(const platform::Label* label)
    {
        return QTextDocumentFragment::fromHtml(label->text()).toPlainText();
    }
};

TEST_F(ChartsTest, PriceTrendScaleTicksAndDots)
{
    // The scale comes from the good series even when another is plotted: in the fourth case 12 is
    // plotted, yet the top stays 10 and the dot rises above the grid. In the first case 30 under a
    // top of 50 lies 30 × 156 / 50 = 93.6 above the base line, and the first of five columns puts
    // the dot at 68.2 / 2 + 14.5 = 48.6.
    const struct
    {
        QVariantList good;
        QVariantList plotted; // the series of the type, when it is not the good one
        int type;
        QStringList ticks;
        QList<QPointF> dots;
    } cases[] = {
        // 36.8 → top 50; the average series plotted, ticks with one decimal.
        {{36.8, 30},
         {30, "25.5"},
         1,
         {"50.0", "40.0", "30.0", "20.0", "10.0", "0.0"},
         {{48.6, 56 + 187 - 93.6 + 1.5}, {116.8, 56 + 187 - 79.56 + 1.5}}},
        // Exactly 20 keeps the top 20; the poor series plotted with two decimals.
        {{20}, {18}, 0, {"20.00", "16.00", "12.00", "8.00", "4.00", "0.00"}, {{48.6, 56 + 187 - 140.4 + 1.5}}},
        // Beyond 1000 the top stays 1000 and the dot stands above the grid (whose top is 35 + 56).
        {{1200}, {}, 2, {"1000.00", "800.00", "600.00", "400.00", "200.00", "0.00"}, {{48.6, 56 + 187 - 187.2 + 1.5}}},
        // No good series: the top 10.
        {{},
         {4, 12},
         1,
         {"10.0", "8.0", "6.0", "4.0", "2.0", "0.0"},
         {{48.6, 56 + 187 - 62.4 + 1.5}, {116.8, 56 + 187 - 187.2 + 1.5}}},
        // A type outside the three: the frame only.
        {{36.8}, {}, 3, {}, {}},
    };
    for (const auto& each : cases) {
        MMPriceLineModel model;
        model.goodArray = each.good;
        // Type 0 draws badArray and type 1 normalArray. Type 2 draws goodArray itself, so its case
        // leaves plotted empty.
        if (each.type == 0)
            model.badArray = each.plotted;
        else if (each.type == 1)
            model.normalArray = each.plotted;
        MCEstimateItemTableViewCell cell;
        cell.creatUI(model, each.type);
        // The first tick names the case in a failure. value(0) is used because type 3 has no
        // ticks, and at(0) would need one.
        SCOPED_TRACE(each.ticks.value(0).toStdString());
        EXPECT_EQ(texts(cell.tickLabels()), each.ticks);
        const QList<QPointF> line = cell.linePoints();
        // Has to stop the test on a mismatch, since the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(line.size(), each.dots.size());
        for (qsizetype i = 0; i < line.size(); ++i) {
            EXPECT_NEAR(line.at(i).x(), each.dots.at(i).x(), 0.01) << i;
            EXPECT_NEAR(line.at(i).y(), each.dots.at(i).y(), 0.01) << i;
        }
        // No count is set on these models, and the title then says 3. It appears for type 3 as
        // well, where ticks and dots are missing.
        EXPECT_EQ(plain(cell.titleLabel()), QStringLiteral("价格走势（已分析同等价位 3 辆车）"));
    }
}

TEST_F(ChartsTest, TheLineJoinsTheFirstPointsAndEachShowsItsOwnValue)
{
    MMPriceLineModel model = MMPriceLineModel::initModelWithDic(
        {{"count", "42"}, {"GoodConditions", QVariantList{9, 8, 7, 6, 5, 4, 3}}});
    MCEstimateItemTableViewCell cell;
    cell.creatUI(model, 2);
    // Seven values get seven buttons, but the line joins just the first five.
    EXPECT_EQ(cell.pointButtons().size(), 7);
    EXPECT_EQ(cell.linePoints().size(), 5);
    EXPECT_EQ(plain(cell.titleLabel()), QStringLiteral("价格走势（已分析同等价位 42 辆车）"));
    cell.pointAction(cell.pointButtons().at(2));
    EXPECT_TRUE(cell.valueLabel(2)->isVisibleTo(&cell));
    EXPECT_EQ(cell.valueLabel(2)->text(), QStringLiteral("7万元"));
    // Point 6 lies beyond the end of the line and still shows its value; showing it hides the
    // value of point 2.
    cell.pointAction(cell.pointButtons().at(6));
    EXPECT_FALSE(cell.valueLabel(2)->isVisibleTo(&cell));
    EXPECT_TRUE(cell.valueLabel(6)->isVisibleTo(&cell));

    MMStoreCarNumberModel stock;
    // Counts may arrive as numbers or as strings; the "8" must read like the number 8.
    stock.mounthCount = {3, "8", 12, 7, 0, 15, 4};
    MCExistCarTableViewCell stockCell;
    stockCell.creatUI(stock);
    // The stock line stops at six points although there are seven counts. The columns still follow
    // the seven: 341 / 7 is about 48.71, so the second dot stands at about 87.57.
    EXPECT_EQ(stockCell.linePoints().size(), 6);
    // Seven counts share the width.
    EXPECT_NEAR(stockCell.linePoints().at(1).x(), 341.0 / 7 * 1.5 + 14.5, 0.01);
    stockCell.pointAction(stockCell.pointButtons().at(5));
    stockCell.pointAction(stockCell.pointButtons().at(0));
    EXPECT_FALSE(stockCell.valueLabel(5)->isVisibleTo(&stockCell));
    EXPECT_EQ(stockCell.valueLabel(1)->text(), QStringLiteral("8辆"));
}

TEST_F(ChartsTest, StockScaleTicksAndTitle)
{
    // The ticks divide the top into fifths: a highest count of 15 gives the top 20 and steps of 4.
    // An empty or wholly negative list falls back to 10, 501.9 moves up to 1000, and 1500 stays at
    // 1000. The title repeats storeNumber and is not summed from the counts.
    const struct
    {
        QVariantList counts;
        QString storeNumber;
        QStringList ticks;
        QString title;
    } cases[] = {
        {{3, 8, 12, 7, 0, 15}, "12", {"20", "16", "12", "8", "4", "0"}, "库存：12辆"},
        {{}, QString(), {"10", "8", "6", "4", "2", "0"}, "库存：辆"},
        {{"-3", "-1"}, "0", {"10", "8", "6", "4", "2", "0"}, "库存：0辆"},
        {{"480", 501.9}, "9", {"1000", "800", "600", "400", "200", "0"}, "库存：9辆"},
        {{1500}, "1500", {"1000", "800", "600", "400", "200", "0"}, "库存：1500辆"},
    };
    for (const auto& each : cases) {
        MMStoreCarNumberModel model;
        model.mounthCount = each.counts;
        model.storeNumber = each.storeNumber;
        MCExistCarTableViewCell cell;
        cell.creatUI(model);
        EXPECT_EQ(texts(cell.tickLabels()), each.ticks) << each.title.toStdString();
        EXPECT_EQ(plain(cell.titleLabel()), each.title);
        EXPECT_EQ(cell.pointButtons().size(), each.counts.size());
    }
    // With six counts the dots stand under the six dates.
    MMStoreCarNumberModel six;
    six.mounthCount = {3, 8, 12, 7, 0, 15};
    MCExistCarTableViewCell cell;
    cell.creatUI(six);
    const QList<QPointF> dots = cell.linePoints();
    ASSERT_EQ(dots.size(), 6);
    EXPECT_NEAR(dots.at(0).x(), 341.0 / 12 + 14.5, 0.01);
    // The count 15 under the top 20 lies 117 above the base line, which gives 56 + 187 − 117 + 1.5
    // = 127.5.
    EXPECT_NEAR(dots.at(5).y(), 56 + 187 - 15 * 156 / 20.0 + 1.5, 0.01);
}

// The labels are six half-month ends, the 15th or the month's last day, counted back from today,
// which itself counts when it is such a day. 5 February 2025 therefore ends with 31 January and
// reaches back into November of the year before. 2100 is no leap year, so its February ends on the
// 28th.
TEST(HalfMonthLabels, EndWithTheLatestHalfMonthNotAfterToday)
{
    const struct
    {
        QDate today;
        QStringList labels;
    } cases[] = {
        {{2025, 3, 31}, {"1月15日", "1月31日", "2月15日", "2月28日", "3月15日", "3月31日"}},
        {{2025, 1, 20}, {"10月31日", "11月15日", "11月30日", "12月15日", "12月31日", "1月15日"}},
        {{2025, 2, 5}, {"11月15日", "11月30日", "12月15日", "12月31日", "1月15日", "1月31日"}},
        {{2025, 1, 1}, {"10月15日", "10月31日", "11月15日", "11月30日", "12月15日", "12月31日"}},
        {{2024, 12, 31}, {"10月15日", "10月31日", "11月15日", "11月30日", "12月15日", "12月31日"}},
        {{2025, 2, 28}, {"12月15日", "12月31日", "1月15日", "1月31日", "2月15日", "2月28日"}},
        // Leap years: 29 February is the month's last day, and 28 February is not.
        {{2024, 2, 29}, {"12月15日", "12月31日", "1月15日", "1月31日", "2月15日", "2月29日"}},
        {{2024, 2, 28}, {"11月30日", "12月15日", "12月31日", "1月15日", "1月31日", "2月15日"}},
        {{2024, 3, 14}, {"12月15日", "12月31日", "1月15日", "1月31日", "2月15日", "2月29日"}},
        {{2024, 3, 15}, {"12月31日", "1月15日", "1月31日", "2月15日", "2月29日", "3月15日"}},
        {{2100, 3, 1}, {"12月15日", "12月31日", "1月15日", "1月31日", "2月15日", "2月28日"}},
    };
    for (const auto& each : cases)
        EXPECT_EQ(MCExistCarTableViewCell::outputMounth15and30(each.today), each.labels)
            << each.today.toString(Qt::ISODate).toStdString();
}

} // namespace
