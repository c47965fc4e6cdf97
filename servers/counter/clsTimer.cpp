#include "clsTimer.h"

#include "modVell.h"

namespace {

inline constexpr int32_t kDefaultMilliseconds = 60000;

namespace msg {
inline constexpr char kCouldNotCreateTimer[] = "Could not create timer";
inline constexpr char kCouldNotKillTimer[] = "Could not kill timer";
} // namespace msg

} // namespace

clsTimer::clsTimer() {
    // A running timer stays the process's one timer; its ticks come here from now on.
    modVell::setTickReceiver(this);
}

clsTimer::~clsTimer() {
    if (modVell::tickReceiver() != this) return;
    modVell::setTickReceiver(nullptr);
    if (const int32_t id = modVell::timerId()) {
        modVell::killSystemTimer(id);
        modVell::setTimerId(0);
    }
}

void clsTimer::setMilliseconds(int32_t value) { mMilliseconds = value < 1 ? kDefaultMilliseconds : value; }

int32_t clsTimer::CreateTiming() {
    if (modVell::timerId() == 0) {
        modVell::setTimerId(modVell::startSystemTimer(mMilliseconds));
        if (modVell::timerId() == 0) modVell::showCritical(QString::fromLatin1(msg::kCouldNotCreateTimer));
    }
    return modVell::timerId();
}

int32_t clsTimer::StopTiming() {
    if (const int32_t id = modVell::timerId()) {
        if (!modVell::killSystemTimer(id)) modVell::showCritical(QString::fromLatin1(msg::kCouldNotKillTimer));
        modVell::setTimerId(0);
    }
    return 0;
}

void clsTimer::raiseTimerTicked() {
    if (ticking_) return;
    // A handler may release this object; it lives until the event has returned.
    const std::shared_ptr<clsTimer> self = weak_from_this().lock();
    if (!self) return;
    ticking_ = true;
    try {
        std::vector<plat::Variant> none;
        raiseEvent(QStringLiteral("TimerTicked"), none);
    } catch (...) {
        // a failed tick is passed over; the next one comes
    }
    ticking_ = false;
}

const plat::com::DispatchTable<clsTimer>& clsTimer::dispatchTable() {
    static const auto t = plat::com::DispatchTable<clsTimer>()
                              .property("Milliseconds", &clsTimer::Milliseconds, &clsTimer::setMilliseconds)
                              .method("CreateTiming", &clsTimer::CreateTiming)
                              .method("StopTiming", &clsTimer::StopTiming)
                              .event("TimerTicked");
    return t;
}
