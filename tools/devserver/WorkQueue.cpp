/*
 * Counts running work too; with a bound of 5, back-lane work is refused at three held.
 */
#include "devserver/WorkQueue.h"

namespace devserver {

WorkQueue::WorkQueue(int threads, QObject* parent)
    : QObject(parent)
{
    m_pool.setMaxThreadCount(threads);
}

bool WorkQueue::hasRoom(int bound, Lane lane) const
{
    if (held() >= bound)
        return false;
    return lane == Lane::Front || 2 * m_held[1] < bound;
}

} // namespace devserver
