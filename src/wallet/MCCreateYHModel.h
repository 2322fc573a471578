#pragma once

#include <QStringList>

// The promo-code form's twelve rows: titles (or placeholders of the plain text rows) and the unit
// or starting choice shown at the right. Rows 1 and 7 are spacers.
class MCCreateYHModel
{
public:
    QStringList titleArr = {QStringLiteral("请输入商家名称"),     QString(),
                            QStringLiteral("请输入优惠码标题"),   QStringLiteral("优惠码"),
                            QStringLiteral("优惠金额"),           QStringLiteral("活动有效时长"),
                            QStringLiteral("优惠码有效时长"),     QString(),
                            QStringLiteral("优惠卷使用金额限制"), QStringLiteral("用户类型"),
                            QStringLiteral("使用平台限制"),       QStringLiteral("支付方式限制")};
    QStringList UintArr = {QString(),
                           QString(),
                           QString(),
                           QString(),
                           QStringLiteral("元"),
                           QStringLiteral("天"),
                           QStringLiteral("天"),
                           QString(),
                           QStringLiteral("万元"),
                           QStringLiteral("个人用户"),
                           QStringLiteral("当前商家"),
                           QStringLiteral("支付宝")};
};
