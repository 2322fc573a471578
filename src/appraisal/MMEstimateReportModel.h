#pragma once

#include <QString>
#include <QVariantMap>

// One appraisal report, as the report reply gives it under the fields' own names. The maker's three
// prices and the purchase tax read "--" when the reply leaves them out; every other field the empty
// text. Prices are in 万元, the tax in 元.
class MMEstimateReportModel
{
public:
    MMEstimateReportModel() = default;
    explicit MMEstimateReportModel(const QVariantMap& dic);

    static MMEstimateReportModel initModelWithDic(const QVariantMap& dic);

    // The fields the sell form is prefilled from, under the same keys.
    QVariantMap saleCarPrefill() const;

    QString carName;
    QString carID;
    QString licTime;
    QString licCity;
    QString kilometer;
    QString reportTime;
    QString purchasePrice = QStringLiteral("--");
    QString factoryPrice = QStringLiteral("--");
    QString salePrice = QStringLiteral("--");
    QString tax = QStringLiteral("--");
    QString badCondition;
    QString normalCondition;
    QString goodCondition;
    QString imagePath;
};
