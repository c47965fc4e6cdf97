/*
 * Timer keeps an interval and an enabled flag, and every change runs rearm. rearm disarms the
 * timer through the engine that armed it, then arms it on the current timerEngine. The real engine
 * drives the internal QTimer, whose timeout calls fire. armedBy_ keeps disarm on the same engine
 * even if the seam changes. forget lets an engine drop that link.
 */
#include <plat/ui/timer.h>

namespace plat::ui {

class RealTimerEngine : public TimerEngine {
public:
    void arm(Timer& t, int ms) override { t.qtimer_.start(ms); }
    void disarm(Timer& t) override { t.qtimer_.stop(); }
};

void TimerEngine::forget(Timer& t) { t.armedBy_ = nullptr; }

Seam<TimerEngine>& timerEngineSeam() { return seamOf<TimerEngine, RealTimerEngine>(); }

Timer::Timer(QObject* parent) : QObject(parent) { connect(&qtimer_, &QTimer::timeout, this, &Timer::fire); }

Timer::~Timer() {
    if (armedBy_) armedBy_->disarm(*this);
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    rearm();
}

void Timer::setEnabled(bool on) {
    enabled_ = on;
    rearm();
}

void Timer::rearm() {
    if (armedBy_) {
        armedBy_->disarm(*this);
        armedBy_ = nullptr;
    }
    // A zero or negative interval leaves the timer disarmed, even when it is enabled.
    if (enabled_ && interval_ > 0) {
        armedBy_ = &timerEngine();
        armedBy_->arm(*this, interval_);
    }
}

} // namespace plat::ui
