/*
 * Fills the form's four parallel row lists and its notices at construction. An index means the
 * same row in each base list, so a row is added to all four at the same place.
 */
#include "buy/MMBuyCarMessageString.h"

#include "net/ServerConfig.h"

// baseMessageArray copies baseImageArray, which works because the header declares baseImageArray
// first and members initialise in declaration order.
MMBuyCarMessageString::MMBuyCarMessageString()
    : baseImageArray{QStringLiteral("车型名称"), QStringLiteral("购车城市"), QStringLiteral("购车时间"),
                     QStringLiteral("预算价格")}
    , baseMessageArray(baseImageArray)
    , basePHArray{QStringLiteral("请选择"), QStringLiteral("请选择"), QStringLiteral("请选择时间"),
                  QStringLiteral("请输入")}
    , baseNextArray{QStringLiteral("YES"), QStringLiteral("YES"), QStringLiteral("YES"), QStringLiteral("万")}
    , messageArray{ServerConfig::webAddress(), QStringLiteral("鸣骋二手车"), QStringLiteral("打造国人最佳用车周期"),
                   QStringLiteral("全城商家竭诚为您推荐，总有一辆适合您的车在等您！")}
{
}
