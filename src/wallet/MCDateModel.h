#pragma once

#include <QStringList>

// The option lists of the promo-code form's three choice rows.
class MCDateModel
{
public:
    QStringList Usertype = {QStringLiteral("个人用户"), QStringLiteral("买车"), QStringLiteral("卖车")};
    QStringList bussinessType = {QStringLiteral("当前商家"), QStringLiteral("鸣骋平台")};
    // The payment methods.
    QStringList carType = {QStringLiteral("支付宝"), QStringLiteral("现金"), QStringLiteral("刷卡")};
};
