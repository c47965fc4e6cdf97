/*
 * Tests the tick counter and the pumping sleep. With a FakeClock in the fixture, tickCount reads
 * the fake's time cut to 32 bits, and sleepPumping advances that clock, records the sleep and runs
 * pending Qt events. The Pump tests use the active clock and a real event loop.
 */
#include <plat/base/clock.h>
#include <plat/base/fakes.h>
#include <plat/base/pump.h>

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace plat;

namespace {

// Installs a fake clock for one test.
class WithFakeClock : public ::testing::Test {
protected:
    FakeClock fake;
};

} // namespace

TEST_F(WithFakeClock, TickCountWrapsAtThirtyTwoBits) {
    // 0xFFFFFFFE is two below 2^32, so advancing by three wraps the counter to 1.
    fake.set(0xFFFFFFFEull);
    EXPECT_EQ(tickCount(), 0xFFFFFFFEu);
    fake.advance(3);
    EXPECT_EQ(tickCount(), 1u);
    // Differences of wrapped counts still give the elapsed time.
    EXPECT_EQ(uint32_t(tickCount() - 0xFFFFFFFEu), 3u);
}

TEST_F(WithFakeClock, SleepingMovesTheClockAndPumps) {
    bool ran = false;
    // The zero-delay timer is queued before the sleep, so it runs only if sleepPumping processes
    // events.
    QTimer::singleShot(0, [&] { ran = true; });
    fake.set(100);
    sleepPumping(250);
    EXPECT_TRUE(ran);
    // The fake clock advances by the requested 100 + 250 ms.
    EXPECT_EQ(tickCount(), 350u);
    EXPECT_EQ(fake.sleptMs(), 250u);
    EXPECT_EQ(fake.sleepCount(), 1);
}

TEST(Pump, DoEventsRunsPostedWork) {
    int calls = 0;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { ++calls; }, Qt::QueuedConnection);
    // A queued call does not run until the event loop is pumped.
    EXPECT_EQ(calls, 0);
    doEvents();
    EXPECT_EQ(calls, 1);
}

TEST(Pump, SystemSleepRunsTimersWhileWaiting) {
    bool fired = false;
    QTimer::singleShot(1, [&] { fired = true; });
    const uint64_t before = activeClock().elapsedMs();
    sleepPumping(30);
    EXPECT_TRUE(fired);
    EXPECT_GE(activeClock().elapsedMs(), before + 29);
}
