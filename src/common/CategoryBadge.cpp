/*
 * Maps a category's text to the name of its badge image through a fixed table built at the first
 * call.
 */
#include "common/CategoryBadge.h"

#include <QHash>

QString CategoryBadge::imageName(const QVariant& category)
{
    // Listed in full because four names differ from their category: three end in "-1", and "萌宝专区"
    // uses "萌宝专车".
    static const QHash<QString, QString> badges{
        {QStringLiteral("默认类型"), QStringLiteral("默认类型")},
        {QStringLiteral("准新车"), QStringLiteral("准新车")},
        {QStringLiteral("全新车"), QStringLiteral("全新车")},
        {QStringLiteral("练手车"), QStringLiteral("练手车")},
        {QStringLiteral("女性专享"), QStringLiteral("女性专享-1")},
        {QStringLiteral("运动系列"), QStringLiteral("运动系列")},
        {QStringLiteral("萌宝专区"), QStringLiteral("萌宝专车")},
        {QStringLiteral("珍藏精品"), QStringLiteral("珍藏精品")},
        {QStringLiteral("折扣专区"), QStringLiteral("折扣专区")},
        {QStringLiteral("急售专区"), QStringLiteral("急售专区")},
        {QStringLiteral("可迁全国"), QStringLiteral("可迁全国")},
        {QStringLiteral("高性价比"), QStringLiteral("高性价比-1")},
        {QStringLiteral("改装车"), QStringLiteral("改装车-1")},
    };
    // A null or a number gives an empty name, as does a text that is not in the table.
    if (category.typeId() != QMetaType::QString)
        return {};
    return badges.value(category.toString());
}
