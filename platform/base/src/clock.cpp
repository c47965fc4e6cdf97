#include <plat/base/clock.h>
#include <plat/base/fakes.h>
#include <plat/base/pump.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <time.h>

namespace plat {
namespace {

class SystemClock : public Clock {
public:
    uint64_t elapsedMs() const override {
        timespec ts{};
        // Boot time counts the time the machine was suspended, as the Windows tick count does.
        clock_gettime(CLOCK_BOOTTIME, &ts);
        return uint64_t(ts.tv_sec) * 1000u + uint64_t(ts.tv_nsec) / 1000000u;
    }

    void sleep(uint32_t ms, bool pump) override {
        if (!pump || !QCoreApplication::instance()) {
            QThread::msleep(ms);
            return;
        }
        // An event loop of our own waits without spinning and runs whatever arrives meanwhile.
        QEventLoop loop;
        QTimer::singleShot(std::chrono::milliseconds(ms), &loop, &QEventLoop::quit);
        loop.exec();
    }
};

} // namespace

Seam<Clock>& clockSeam() { return seamOf<Clock, SystemClock>(); }

uint32_t tickCount() { return uint32_t(activeClock().elapsedMs()); }

void FakeClock::sleep(uint32_t ms, bool pump) {
    if (pump) doEvents();
    now_ += ms;
    slept_ += ms;
    ++sleeps_;
}

void doEvents() {
    if (!QCoreApplication::instance()) return;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void sleepPumping(uint32_t ms) { activeClock().sleep(ms, true); }

} // namespace plat
