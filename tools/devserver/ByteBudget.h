#pragma once

#include <QList>
#include <QPair>
#include <QtGlobal>

#include <functional>

namespace devserver {

// Bytes several holders share a bound on: what the four servers hold of requests not yet complete,
// or of replies the system has not yet taken.
class ByteBudget
{
public:
    // Asked, when a take finds no room, to give back what one of its stalled holdings holds; true
    // when it gave back any.
    using GiveWay = std::function<bool()>;

    explicit ByteBudget(qsizetype limit)
        : m_limit(limit)
    {
    }

    void setLimit(qsizetype limit) { m_limit = limit; }
    // Without room, asks the holders to give way first; false, and nothing taken, when the bytes would
    // still go past the bound.
    bool take(qsizetype bytes);
    void giveBack(qsizetype bytes);
    qsizetype held() const { return m_held; }

    void addGiveWay(const void* holder, GiveWay giveWay);
    void removeGiveWay(const void* holder);

private:
    qsizetype m_limit;
    qsizetype m_held = 0;
    QList<QPair<const void*, GiveWay>> m_giveWays;
};

} // namespace devserver
