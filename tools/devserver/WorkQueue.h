#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThreadPool>

#include <functional>
#include <memory>

namespace devserver {

// Slow work (password hashes, picture decodes) run off the serving thread on threads of its own,
// with a bound on what waits (the caller's, read from the settings each time): a caller asks for
// room first and answers "busy" when there is none, so a flood gets quick refusals instead of a
// queue that makes everyone after it wait. Work in the back lane may hold only half the bound and
// starts after every waiting item of the front lane.
// Results come back on the thread that owns the queue.
class WorkQueue : public QObject
{
public:
    enum class Lane { Front, Back };

    explicit WorkQueue(int threads, QObject* parent = nullptr);

    // Whether one more item of the lane fits within the bound.
    bool hasRoom(int bound, Lane lane = Lane::Front) const;
    // Items waiting or running.
    int held() const { return m_held[0] + m_held[1]; }

    // Only after hasRoom(lane) said yes.
    template <typename T>
    QFuture<T> run(Lane lane, std::function<T()> work)
    {
        const int index = lane == Lane::Front ? 0 : 1;
        ++m_held[index];
        auto promise = std::make_shared<QPromise<T>>();
        QFuture<T> result = promise->future();
        promise->start();
        m_pool.start(
            [promise, work = std::move(work)] {
                promise->addResult(work());
                promise->finish();
            },
            lane == Lane::Front ? 1 : 0);
        return result.then(this, [this, index](T value) {
            --m_held[index];
            return value;
        });
    }

private:
    QThreadPool m_pool;
    int m_held[2] = {0, 0};
};

} // namespace devserver
