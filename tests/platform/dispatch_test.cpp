#include "platform/Delay.h"
#include "platform/Dispatch.h"
#include "platform/RepeatingTimer.h"
#include "support/TestDriver.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

using platform::Delay;
using platform::Dispatch;
using platform::RepeatingTimer;

namespace {

TEST(Dispatch, AfterRunsOnceWhenDueOnTheAppsTimeScale)
{
    // The same 50 ms wait given in real seconds, and given ten times longer on a tenth of the scale.
    const struct
    {
        double scale;
        double seconds;
    } cases[] = {{1, 0.05}, {0.1, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Delay::setScale(c.scale);
        QObject owner;
        QStringList calls;
        QElapsedTimer clock;
        clock.start();
        qint64 ranAt = -1;
        Dispatch::after(&owner, c.seconds, [&] {
            calls << QStringLiteral("after");
            ranAt = clock.elapsed();
        });
        // Timers run in the order they are due, however busy the machine.
        QTimer::singleShot(400, Qt::PreciseTimer, &owner, [&] { calls << QStringLiteral("400 ms"); });
        EXPECT_TRUE(calls.isEmpty());
        ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() == 2; }, 5000));
        EXPECT_EQ(calls, (QStringList{QStringLiteral("after"), QStringLiteral("400 ms")}));
        EXPECT_GE(ranAt, 45);
    }
    TestDriver::resetPlatform();
}

TEST(Delay, ScalesSecondsToMillisecondsAndNeverBelowNothing)
{
    const struct
    {
        double scale;
        double seconds;
        int milliseconds;
    } cases[] = {{1, 1.2, 1200}, {0.1, 1.2, 120}, {0.1, 0.7, 70}, {0, 60, 0}, {-1, 1, 0}, {1, -2, 0}, {0.5, 0.0005, 0}};
    for (const auto& c : cases) {
        Delay::setScale(c.scale);
        EXPECT_EQ(Delay::milliseconds(c.seconds), c.milliseconds) << c.scale << " × " << c.seconds;
    }
    EXPECT_EQ(Delay::scale(), 0.5);
    TestDriver::resetPlatform();
    EXPECT_EQ(Delay::scale(), TestDriver::delayScale());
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

} // namespace
