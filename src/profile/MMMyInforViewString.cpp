/*
 * Fills two parallel lists, so a title and its placeholder share one index.
 */
#include "profile/MMMyInforViewString.h"

MMMyInforViewString::MMMyInforViewString()
    : titleArray({QStringLiteral("昵称"), QStringLiteral("性别"), QStringLiteral("出生日期"), QStringLiteral("地区")})
    , placeHolder(
          {QStringLiteral("未设置"), QStringLiteral("未设置"), QStringLiteral("未设置"), QStringLiteral("未设置")})
{
}
