/*
 * Keeps one running total of bytes for several holders and, when a take does not fit, asks them
 * one by one to release some until it fits or none can.
 */
#include "devserver/ByteBudget.h"

namespace devserver {

bool ByteBudget::take(qsizetype bytes)
{
    // A callback that returns true must have called giveBack, or this loop would not end.
    while (bytes > m_limit - m_held) {
        // A copy: a holder giving way may go away with it.
        const QList<QPair<const void*, GiveWay>> giveWays = m_giveWays;
        bool gave = false;
        for (const auto& [holder, giveWay] : giveWays)
            if ((gave = giveWay()))
                break;
        if (!gave)
            return false;
    }
    m_held += bytes;
    return true;
}

void ByteBudget::giveBack(qsizetype bytes)
{
    m_held -= bytes;
}

void ByteBudget::addGiveWay(const void* holder, GiveWay giveWay)
{
    m_giveWays.append({holder, std::move(giveWay)});
}

void ByteBudget::removeGiveWay(const void* holder)
{
    m_giveWays.removeIf([holder](const QPair<const void*, GiveWay>& entry) { return entry.first == holder; });
}

} // namespace devserver
