#pragma once

#include <QStringList>

// Titles and placeholders of the add-card form's four rows.
class MCBankViewString
{
public:
    QStringList titleArray = {QStringLiteral("银行卡号："), QStringLiteral("持卡人："), QStringLiteral("发卡银行："),
                              QStringLiteral("银行名称：")};
    QStringList placeHolder = {QStringLiteral("储蓄卡号"), QStringLiteral("持卡人姓名"), QStringLiteral("银行名称"),
                               QStringLiteral("请输入开户行")};
};
