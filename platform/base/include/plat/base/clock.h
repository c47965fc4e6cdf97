#pragma once
// The system's millisecond tick count, behind a clock that tests replace.
#include <cstdint>
#include <plat/base/export.h>

namespace plat {

class PLAT_BASE_EXPORT Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the system started.
    virtual uint64_t elapsedMs() const = 0;
    // Waits `ms` milliseconds; with `pump`, pending events are processed meanwhile.
    virtual void sleep(uint32_t ms, bool pump) = 0;
};

// The clock in use: the system clock unless a test set another.
PLAT_BASE_EXPORT Clock& activeClock();
// Replaces the clock (nullptr restores the system clock). The caller keeps ownership.
PLAT_BASE_EXPORT void setClockForTesting(Clock* clock);

// Milliseconds since the system started, as a 32-bit count that wraps after 49.7 days.
PLAT_BASE_EXPORT uint32_t tickCount();

// A clock that only moves when told to; sleeping moves it at once.
class PLAT_BASE_EXPORT ManualClock : public Clock {
public:
    explicit ManualClock(uint64_t startMs = 0) : now_(startMs) {}
    uint64_t elapsedMs() const override { return now_; }
    void sleep(uint32_t ms, bool pump) override;
    void advance(uint64_t ms) { now_ += ms; }
    void set(uint64_t ms) { now_ = ms; }
    uint64_t sleptMs() const { return slept_; }
    int sleepCount() const { return sleeps_; }

private:
    uint64_t now_;
    uint64_t slept_ = 0;
    int sleeps_ = 0;
};

} // namespace plat
