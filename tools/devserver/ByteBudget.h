#pragma once

#include <QtGlobal>

namespace devserver {

// Bytes several holders share a bound on: what the four servers hold of requests not yet complete.
class ByteBudget
{
public:
    explicit ByteBudget(qsizetype limit)
        : m_limit(limit)
    {
    }

    void setLimit(qsizetype limit) { m_limit = limit; }
    // False, and nothing taken, when the bytes would go past the bound.
    bool take(qsizetype bytes);
    void giveBack(qsizetype bytes);
    qsizetype held() const { return m_held; }

private:
    qsizetype m_limit;
    qsizetype m_held = 0;
};

} // namespace devserver
