/*
 * Keeps the sell form's yes/no answers as "0" and "1" and writes them out as one JSON text.
 */
#include "sell/MMSaleCarInfoModel.h"

MMSaleCarInfoModel::MMSaleCarInfoModel()
    : m_messageArray(kAnswerCount, QStringLiteral("0"))
{
}

// An index outside the list is ignored, so the number of answers stays the same.
void MMSaleCarInfoModel::setAnswer(int index, bool yes)
{
    if (index >= 0 && index < m_messageArray.size())
        m_messageArray[index] = yes ? QStringLiteral("1") : QStringLiteral("0");
}

QString MMSaleCarInfoModel::messageText() const
{
    // The separator closes one quote and opens the next: 0 and 1 give ["0","1"]. Nothing is
    // escaped, so answers must hold no quotes or backslashes.
    return QStringLiteral("[\"%1\"]").arg(m_messageArray.join(QStringLiteral("\",\"")));
}
