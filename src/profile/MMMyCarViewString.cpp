/*
 * Fills the form's parallel lists, where index i is one row: row 2 has title 车辆识别代码, placeholder
 * 请输入 and gap 8.5.
 */
#include "profile/MMMyCarViewString.h"

MMMyCarViewString::MMMyCarViewString()
    : titleArray({QStringLiteral("车型"), QStringLiteral("车牌号"), QStringLiteral("车辆识别代码"),
                  QStringLiteral("发动机号码"), QStringLiteral("车辆购买日期")})
    , placeHolder({QStringLiteral("请选择"), QStringLiteral("请输入车辆号"), QStringLiteral("请输入"),
                   QStringLiteral("请输入"), QStringLiteral("请选择购买日期")})
    , viewHeight({15, 1, 8.5, 1, 8.5})
{
}
