/*
 * Fills the step list at construction, in reading order; each text carries its own number, so
 * moving a step means renumbering.
 */
#include "buy/MMBuyCarIndexString.h"

MMBuyCarIndexString::MMBuyCarIndexString()
    : messageArray{QStringLiteral("1.提交买车信息"),
                   QStringLiteral("2.商家24小时内为您推荐车型"),
                   QStringLiteral("3.选择满意车型预约看车，全程配专人陪同"),
                   QStringLiteral("4.看车满意达成交易意向时，可获得鸣骋权威车辆认证一次"),
                   QStringLiteral("5.车辆认证和商家说明不一致，可取消交易，解除您的后顾之忧"),
                   QStringLiteral("6.车辆认证完成点击交易完成，获取鸣骋更多保证计划")}
{
}
