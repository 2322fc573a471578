#pragma once

#include <QString>
#include <QStringList>

// The appraisal form's texts. In baseNextArray "YES" marks a chooser row (arrow and value, reported
// on a tap); any other text marks a typed row and is its unit. Rows: 0 车型名称, 1 上牌城市, 2 首次上牌,
// 3 行驶里程. messageArray holds the four lines under the rows, the first of them the marketplace's
// web address (ServerConfig::webAddress, the one the buy form shows).
class MMEstimateIndexString
{
public:
    MMEstimateIndexString();

    const QString baseTitileString = QStringLiteral("车辆信息");
    const QStringList baseImageArray = {QStringLiteral("车型名称"), QStringLiteral("上牌城市"),
                                        QStringLiteral("首次上牌"), QStringLiteral("行驶里程")};
    const QStringList baseMessageArray = {QStringLiteral("车型名称"), QStringLiteral("上牌城市"),
                                          QStringLiteral("首次上牌"), QStringLiteral("行驶里程")};
    const QStringList basePHArray = {QStringLiteral("请选择"), QStringLiteral("请选择"), QStringLiteral("请选择时间"),
                                     QStringLiteral("请输入")};
    const QStringList baseNextArray = {QStringLiteral("YES"), QStringLiteral("YES"), QStringLiteral("YES"),
                                       QStringLiteral("万公里")};
    const QStringList messageArray;
};
