#include "platform/Dispatch.h"
#include "platform/RepeatingTimer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <memory>

using platform::Dispatch;
using platform::RepeatingTimer;

namespace {

TEST(Dispatch, AfterRunsOnceWhenDueAndNotBefore)
{
    QObject owner;
    int runs = 0;
    QElapsedTimer clock;
    clock.start();
    qint64 ranAt = -1;
    Dispatch::after(&owner, 0.05, [&] {
        ++runs;
        ranAt = clock.elapsed();
    });
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, 2000));
    EXPECT_GE(ranAt, 45);
    QTest::qWait(80);
    EXPECT_EQ(runs, 1);
}

TEST(Dispatch, NothingRunsWhenTheOwnerIsGone)
{
    int runs = 0;
    auto owner = std::make_unique<QObject>();
    Dispatch::after(owner.get(), 0.01, [&] { ++runs; });
    Dispatch::async(owner.get(), [&] { ++runs; });
    owner.reset();
    QTest::qWait(60);
    EXPECT_EQ(runs, 0);
}

TEST(Dispatch, AsyncRunsOnTheNextTurnInOrder)
{
    QObject owner;
    QStringList calls;
    Dispatch::async(&owner, [&] { calls << QStringLiteral("first"); });
    Dispatch::async(&owner, [&] { calls << QStringLiteral("second"); });
    calls << QStringLiteral("caller");
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == 3; }, 1000));
    EXPECT_EQ(calls, (QStringList{QStringLiteral("caller"), QStringLiteral("first"), QStringLiteral("second")}));
}

TEST(RepeatingTimer, TicksUntilStoppedAndCanRestartWithAnotherFunction)
{
    QObject owner;
    auto* timer = new RepeatingTimer(&owner);
    int ticks = 0;
    timer->start(0.01, [&] { ++ticks; });
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 2000));

    timer->stop();
    EXPECT_FALSE(timer->isActive());
    const int stoppedAt = ticks;
    QTest::qWait(50);
    EXPECT_EQ(ticks, stoppedAt);

    int otherTicks = 0;
    timer->start(0.01, [&] { ++otherTicks; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return otherTicks >= 1; }, 2000));
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(RepeatingTimer, StopsForGoodWithItsOwner)
{
    auto owner = std::make_unique<QObject>();
    QPointer<RepeatingTimer> timer = new RepeatingTimer(owner.get());
    int ticks = 0;
    timer->start(0.01, [&] { ++ticks; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks >= 1; }, 2000));

    owner.reset();
    EXPECT_TRUE(timer.isNull());
    const int ticksAtDeath = ticks;
    QTest::qWait(50);
    EXPECT_EQ(ticks, ticksAtDeath);
}

TEST(RepeatingTimer, ATickMayStopItsTimerOrDeleteItsOwner)
{
    // A countdown stops itself at zero.
    QObject owner;
    auto* countdown = new RepeatingTimer(&owner);
    int left = 3;
    countdown->start(0.01, [&] {
        if (--left == 0)
            countdown->stop();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !countdown->isActive(); }, 2000));
    QTest::qWait(40);
    EXPECT_EQ(left, 0);

    // A screen closed from its own tick takes the timer with it.
    QPointer<QObject> screen = new QObject;
    auto* timer = new RepeatingTimer(screen);
    int ticks = 0;
    timer->start(0.01, [&, screen] {
        ++ticks;
        delete screen.data();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }, 2000));
    QTest::qWait(40);
    EXPECT_EQ(ticks, 1);
}

}  // namespace
