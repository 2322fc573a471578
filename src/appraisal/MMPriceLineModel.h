#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

// The five-year price trend of a car model: one price (万元, a number or a numeric text) per year
// for each condition, how many cars of its price band it was computed from ("3" when the reply
// does not say) and a note. A series the reply leaves out is empty.
class MMPriceLineModel
{
public:
    MMPriceLineModel() = default;
    explicit MMPriceLineModel(const QVariantMap& dic);

    static MMPriceLineModel initModelWithDic(const QVariantMap& dic);

    QString message;
    QString carCount = QStringLiteral("3");
    QVariantList goodArray;
    QVariantList normalArray;
    QVariantList badArray;
};
