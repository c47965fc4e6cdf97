// The process's one timer, in process: ticks reach the object made last, a tick that comes while
// the last is still being handled is skipped, and an object that ends leaves another's ticks alone.
#include "clsTimer.h"
#include "modVell.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    return true;
}

// Counts the ticks of `timer`; `during` runs inside each.
std::shared_ptr<plat::com::EventSink> countTicks(const std::shared_ptr<clsTimer>& timer, int& ticks,
                                                 std::function<void()> during = {}) {
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on(QStringLiteral("TimerTicked"), [&ticks, during] {
        ++ticks;
        if (during) during();
    });
    plat::com::connectEvents(timer, sink);
    return sink;
}

TEST(clsTimer, ATickWhileTheLastIsHandledIsSkipped) {
    auto timer = std::make_shared<clsTimer>();
    clsTimer* raw = timer.get();
    int ticks = 0;
    // As a tick that the wait for a slow client lets through.
    auto sink = countTicks(timer, ticks, [raw] { raw->raiseTimerTicked(); });
    timer->raiseTimerTicked();
    EXPECT_EQ(ticks, 1);
    timer->raiseTimerTicked();
    EXPECT_EQ(ticks, 2);
}

TEST(clsTimer, TicksGoToTheReceiverUntilItEnds) {
    auto first = std::make_shared<clsTimer>();
    int firstTicks = 0;
    auto firstSink = countTicks(first, firstTicks);
    first->setMilliseconds(10);
    const int32_t id = first->CreateTiming();
    ASSERT_NE(id, 0);
    ASSERT_TRUE(waitUntil([&] { return firstTicks >= 2; }));

    // Made later, it takes the ticks of the one running timer.
    auto second = std::make_shared<clsTimer>();
    int secondTicks = 0;
    auto secondSink = countTicks(second, secondTicks);
    EXPECT_EQ(second->CreateTiming(), id);
    ASSERT_TRUE(waitUntil([&] { return secondTicks >= 2; }));

    // The first one ending leaves them there.
    first.reset();
    EXPECT_EQ(modVell::tickReceiver(), second.get());
    EXPECT_EQ(modVell::timerId(), id);
    const int before = secondTicks;
    ASSERT_TRUE(waitUntil([&] { return secondTicks > before; }));

    // The receiver ending stops the timer that would tick for nobody.
    second.reset();
    EXPECT_EQ(modVell::tickReceiver(), nullptr);
    EXPECT_EQ(modVell::timerId(), 0);
}

TEST(clsTimer, StopTimingStopsTheTimer) {
    auto timer = std::make_shared<clsTimer>();
    int ticks = 0;
    auto sink = countTicks(timer, ticks);
    timer->setMilliseconds(10);
    ASSERT_NE(timer->CreateTiming(), 0);
    ASSERT_TRUE(waitUntil([&] { return ticks >= 1; }));
    EXPECT_EQ(timer->StopTiming(), 0);
    EXPECT_EQ(modVell::timerId(), 0);
    EXPECT_EQ(timer->StopTiming(), 0); // nothing left to stop
}

} // namespace
