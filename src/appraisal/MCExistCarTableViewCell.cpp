/*
 * Draws the stock row from a MMStoreCarNumberModel. creatUI works out the half-month date labels
 * from the current day, builds the frame with them, then scales the ticks and points to one shared
 * top value derived from the largest count.
 */
#include "appraisal/MCExistCarTableViewCell.h"

#include "common/WNTips.h"
#include "platform/Font.h"

#include <cmath>

namespace {

constexpr int kLabels = 6;

} // namespace

MCExistCarTableViewCell::MCExistCarTableViewCell(QWidget* parent)
    : MCChartTableViewCell(parent)
{
}

// February 2024 gives "29"; a month outside 1 to 12 makes the date invalid, and Qt then counts 0
// days.
QString MCExistCarTableViewCell::lastDay(int month, int year)
{
    return QString::number(QDate(year, month, 1).daysInMonth());
}

QStringList MCExistCarTableViewCell::outputMounth15and30(const QDate& today)
{
    // Half-month dates walking back from the latest one not after today.
    QDate date = today.day() >= 15 ? QDate(today.year(), today.month(), 15)
                                   : QDate(today.year(), today.month(), 1).addDays(-1);
    // On the last day of a month the 15th chosen above is too old: 31 March must start from 31
    // March.
    if (today.day() == today.daysInMonth())
        date = today;
    QStringList labels;
    for (int i = 0; i < kLabels; ++i) {
        labels.prepend(QStringLiteral("%1月%2日").arg(date.month()).arg(date.day()));
        // Steps from the 15th to the previous month's end, and from a month's end to its own 15th.
        // From 20 March 2023 the labels become 12月31日, 1月15日, 1月31日, 2月15日, 2月28日, 3月15日.
        date = date.day() == 15 ? QDate(date.year(), date.month(), 1).addDays(-1)
                                : QDate(date.year(), date.month(), 15);
    }
    return labels;
}

int MCExistCarTableViewCell::maxInTheArray(const QVariantList& values)
{
    int largest = 0;
    for (const QVariant& value : values)
        largest = std::max(largest, int(std::trunc(value.toDouble())));
    return largest;
}

void MCExistCarTableViewCell::creatUI(const MMStoreCarNumberModel& model)
{
    const QStringList dates = outputMounth15and30(QDate::currentDate());
    // The 3 is the place in the text where the number goes, after "库存：", so it must change with
    // the wording.
    const AttributedText title = WNTips::generateTypographyOfGeneralStr(
        QStringLiteral("库存：辆"), 3, model.storeNumber, Qt::black, platform::Font::system(16));
    buildFrame(title, model.stateString, QStringLiteral("（单位：辆）"), dates,
               QStringLiteral("我们的壮大，需要您的添砖加瓦"));

    const int top = maxValue(maxInTheArray(model.mounthCount));
    // The step is a whole-number division: a top of 50 gives 50, 40, 30, 20, 10, 0.
    for (int k = 0; k <= 5; ++k)
        addTick(k, QString::number(top - top / 5 * k), 31, Qt::AlignRight);
    const int n = int(model.mounthCount.size());
    for (int i = 0; i < n; ++i) {
        const QVariant& count = model.mounthCount.at(i);
        addPoint(i, n, count.toDouble(), top, QStringLiteral("%1辆").arg(count.toString()), QColor(255, 0, 0));
    }
    setLine(kLabels, QColor(255, 0, 0));
}
