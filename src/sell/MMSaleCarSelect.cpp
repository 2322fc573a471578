/*
 * Supplies the fixed choices for the sell form's emission standard and colour rows. The entries
 * are plain texts without codes, so a choice is known only by its words or its position in the
 * list.
 */
#include "sell/MMSaleCarSelect.h"

MMSaleCarSelect::MMSaleCarSelect()
    : engStanderArray{QStringLiteral("国5"), QStringLiteral("京5"), QStringLiteral("国4"), QStringLiteral("欧4"),
                      QStringLiteral("国3"), QStringLiteral("欧3"), QStringLiteral("国2"), QStringLiteral("欧2")}
    , colorArray{QStringLiteral("黑色"),   QStringLiteral("白色"),   QStringLiteral("银灰色"), QStringLiteral("深灰色"),
                 QStringLiteral("红色"),   QStringLiteral("橙色"),   QStringLiteral("绿色"),   QStringLiteral("蓝色"),
                 QStringLiteral("黄色"),   QStringLiteral("棕色"),   QStringLiteral("紫色"),   QStringLiteral("咖啡色"),
                 QStringLiteral("香槟色"), QStringLiteral("多彩色"), QStringLiteral("其他")}
{
}
