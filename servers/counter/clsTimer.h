#pragma once
// The server's wrapper of the process's one system timer: CreateTiming starts it, StopTiming
// stops it, and every tick raises TimerTicked on the object the ticks go to (the one made last).
#include <plat/com/com.h>

#include <cstdint>
#include <memory>

inline constexpr plat::com::Guid CLSID_clsTimer{"{3B8E5D72-1C4A-4F96-B0D3-7A2E9C6F1854}"};

class clsTimer final : public plat::com::Dispatch<clsTimer>,
                       public plat::com::EventSource,
                       public std::enable_shared_from_this<clsTimer> {
public:
    // Takes the ticks of the process's timer.
    clsTimer();
    // Gives them up, and stops the timer that would tick for nobody, when it still takes them.
    ~clsTimer();
    clsTimer(const clsTimer&) = delete;
    clsTimer& operator=(const clsTimer&) = delete;

    int32_t Milliseconds() const { return mMilliseconds; }
    // A value below 1 is stored as 60000.
    void setMilliseconds(int32_t value);
    // Starts the process's timer unless one runs; answers its identifier (0: refused).
    int32_t CreateTiming();
    // Stops it; answers 0.
    int32_t StopTiming();

    // A tick of the timer: raises TimerTicked. A tick that comes while the last one is still being
    // handled (a client that has not answered yet) is skipped, so that ticks never pile up.
    void raiseTimerTicked();

    static const plat::com::DispatchTable<clsTimer>& dispatchTable();

private:
    int32_t mMilliseconds = 60000;
    bool ticking_ = false;
};
