/*
 * Holds the sell form's fixed texts as parallel lists: within a section, the same position in the
 * icon, title, placeholder and "next" lists describes one row. Adding, removing or moving a row
 * means changing each list of that section alike.
 */
#include "sell/MMSaleCarBaseInfoString.h"

// baseMessageArray copies baseImageArray, which works because the header declares baseImageArray
// first. In the other sections icon names and titles differ (是否保养正规 against 是否正规保养), so neither
// can stand in for the other. Row 3 shows the "next" rule: 行驶里程 is typed and carries 万公里.
MMSaleCarBaseInfoString::MMSaleCarBaseInfoString()
    : baseTitileString(QStringLiteral("车辆信息"))
    , baseImageArray{QStringLiteral("车型名称"), QStringLiteral("上牌城市"), QStringLiteral("首次上牌"),
                     QStringLiteral("行驶里程"), QStringLiteral("过户次数"), QStringLiteral("排放标准"),
                     QStringLiteral("车辆颜色")}
    , baseMessageArray(baseImageArray)
    , basePHArray{QStringLiteral("请选择"), QStringLiteral("请选择"), QStringLiteral("请选择时间"),
                  QStringLiteral("请输入"), QStringLiteral("请输入"), QStringLiteral("请选择"),
                  QStringLiteral("请选择")}
    , baseNextArray{QStringLiteral("YES"), QStringLiteral("YES"), QStringLiteral("YES"), QStringLiteral("万公里"),
                    QStringLiteral("次"),  QStringLiteral("YES"), QStringLiteral("YES")}
    , importantTitleString(QStringLiteral("保险/年检信息"))
    , importantImageArray{QStringLiteral("交强险"), QStringLiteral("商业险"), QStringLiteral("年检")}
    , importantMessageArray{QStringLiteral("交强险至"), QStringLiteral("商业险至"), QStringLiteral("年检至")}
    , importantPHArray(3, QStringLiteral("请选择时间"))
    , importantNextArray(3, QStringLiteral("YES"))
    , useTitleString(QStringLiteral("使用信息"))
    , useMessageArray{QStringLiteral("是否有违章"), QStringLiteral("是否有事故"), QStringLiteral("是否非运营"),
                      QStringLiteral("外观是否完好"), QStringLiteral("是否正规保养")}
    , useImageArray{QStringLiteral("是否有违章"), QStringLiteral("是否有事故"), QStringLiteral("是否非运营"),
                    QStringLiteral("外观是否完好"), QStringLiteral("是否保养正规")}
    , defaultState{QStringLiteral("NO"), QStringLiteral("NO"), QStringLiteral("YES"), QStringLiteral("YES"),
                   QStringLiteral("YES")}
{
}
