#pragma once

#include <QStringList>

// Placeholders of the login form's phone and password rows; the wallet's password form uses them too.
class MCLoginViewString
{
public:
    QStringList placeHolder = {QStringLiteral("请输入手机号码"), QStringLiteral("请输入密码（6~15位）")};
};
