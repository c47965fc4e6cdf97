#pragma once
// A window timer: while enabled with an interval above 0, it raises timer() every interval
// milliseconds. The ticking comes from the timer engine in force, which tests replace with
// one whose time they move by hand (see FakeTimers in <plat/ui/fakes.h>).
#include <QObject>
#include <QTimer>
#include <plat/base/seam.h>
#include <plat/ui/export.h>

namespace plat::ui {

class Timer;

class PLAT_UI_EXPORT TimerEngine {
public:
    virtual ~TimerEngine() = default;
    // Starts (or restarts) a timer's ticking every `ms` milliseconds.
    virtual void arm(Timer& timer, int ms) = 0;
    virtual void disarm(Timer& timer) = 0;

protected:
    // For an engine that goes away with timers still armed: they stop and no longer refer to it.
    static void forget(Timer& timer);
};

// The engine in force: the real one unless a fake is installed. Timers already ticking keep the
// engine that started them until they stop.
PLAT_UI_EXPORT Seam<TimerEngine>& timerEngineSeam();
inline TimerEngine& timerEngine() { return timerEngineSeam().get(); }

class PLAT_UI_EXPORT Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    int interval() const { return interval_; }
    // Milliseconds; 0 (or less) stops the timer while keeping it enabled.
    void setInterval(int ms);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);

    // Raises timer() at once, as a tick of the engine does.
    void fire() { emit timer(); }

signals:
    void timer();

private:
    friend class RealTimerEngine;
    friend class TimerEngine;
    void rearm();

    int interval_ = 0;
    bool enabled_ = true;
    TimerEngine* armedBy_ = nullptr;
    QTimer qtimer_;
};

} // namespace plat::ui
