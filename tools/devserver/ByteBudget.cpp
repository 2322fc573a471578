#include "devserver/ByteBudget.h"

namespace devserver {

bool ByteBudget::take(qsizetype bytes)
{
    if (bytes > m_limit - m_held)
        return false;
    m_held += bytes;
    return true;
}

void ByteBudget::giveBack(qsizetype bytes)
{
    m_held -= bytes;
}

} // namespace devserver
