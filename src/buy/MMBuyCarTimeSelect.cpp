/*
 * Fills the time choices, ordered from the shortest wait to the longest.
 */
#include "buy/MMBuyCarTimeSelect.h"

MMBuyCarTimeSelect::MMBuyCarTimeSelect()
    : buyTimeArray{QStringLiteral("7天之内"), QStringLiteral("15天之内"), QStringLiteral("1月之内"),
                   QStringLiteral("2月之内"), QStringLiteral("3月之内")}
{
}
