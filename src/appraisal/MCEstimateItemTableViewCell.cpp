/*
 * Turns one condition's price series into a chart row, leaving the drawing to the base class. The
 * frame comes first, then the ticks, the points and the line, and points and ticks share one top
 * value so that they agree.
 */
#include "appraisal/MCEstimateItemTableViewCell.h"

#include "common/WNTips.h"
#include "platform/Font.h"

namespace {

const QColor kTheme(3, 180, 242);
// The line is the platform's standard orange, not the average condition's dot orange.
const QColor kLine(255, 128, 0);
constexpr int kYears = 5;

} // namespace

MCEstimateItemTableViewCell::MCEstimateItemTableViewCell(QWidget* parent)
    : MCChartTableViewCell(parent)
{
}

// Six texts in five equal steps down to zero: a top of 12 with type 0 gives 12.00, 9.60, 7.20,
// 4.80, 2.40, 0.00. Dividing by 5.0 keeps the fractions that integer division would lose.
QStringList MCEstimateItemTableViewCell::tickTexts(int top, int type)
{
    if (type < 0 || type > 2)
        return {};
    QStringList texts;
    for (int k = 0; k <= 5; ++k)
        texts.append(QString::number(top - top / 5.0 * k, 'f', type == 1 ? 1 : 2));
    return texts;
}

void MCEstimateItemTableViewCell::creatUI(const MMPriceLineModel& model, int type)
{
    const AttributedText title = WNTips::generateTypographyOfGeneralStr(
        QStringLiteral("价格走势（已分析同等价位  辆车）"), 13, model.carCount, kTheme, platform::Font::system(16));
    QStringList years;
    for (int year = 1; year <= kYears; ++year)
        years.append(QStringLiteral("%1年").arg(year));
    buildFrame(title, QString(), QStringLiteral("（单位：万元）"), years, model.message);

    const int top = maxValue(model.goodArray.isEmpty() ? 0 : model.goodArray.first().toDouble());
    const QStringList ticks = tickTexts(top, type);
    for (qsizetype k = 0; k < ticks.size(); ++k)
        addTick(int(k), ticks.at(k), type == 1 ? 41 : 31, type == 1 ? Qt::AlignHCenter : Qt::AlignRight);
    // An unknown type stops here; further down it would be drawn as the good condition.
    if (ticks.isEmpty())
        return;

    const QVariantList& series = type == 0 ? model.badArray : type == 1 ? model.normalArray : model.goodArray;
    const QColor dot = type == 0 ? QColor(255, 0, 0) : type == 1 ? QColor(255, 123, 50) : QColor(0, 255, 0);
    for (qsizetype i = 0; i < series.size(); ++i)
        addPoint(int(i), kYears, series.at(i).toDouble(), top, QStringLiteral("%1万元").arg(series.at(i).toString()),
                 dot);
    setLine(kYears, kLine);
}
