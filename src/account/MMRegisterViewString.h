#pragma once

#include <QStringList>

// Placeholders and remarks of the registration form's rows: phone, code, password, referrer.
class MMRegisterViewString
{
public:
    QStringList placeHolder = {QStringLiteral("请输入手机号码"), QStringLiteral("请输入验证码"),
                               QStringLiteral("请输入密码"), QStringLiteral("推荐人手机号")};
    QStringList remarks = {QString(), QStringLiteral("（4位数字）"), QStringLiteral("（6~15位数字或英文字母）"),
                           QStringLiteral("（选填）")};
};
