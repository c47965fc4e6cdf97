#pragma once
// The system's millisecond tick count, behind a clock that tests replace.
#include <cstdint>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the system started.
    virtual uint64_t elapsedMs() const = 0;
    // Waits `ms` milliseconds; with `pump`, pending events are processed meanwhile.
    virtual void sleep(uint32_t ms, bool pump) = 0;
};

// The clock in use: the system clock unless a test set another.
Clock& activeClock();
// Replaces the clock (nullptr restores the system clock). The caller keeps ownership.
void setClockForTesting(Clock* clock);

// Milliseconds since the system started, as a 32-bit count that wraps after 49.7 days.
uint32_t tickCount();

// A clock that only moves when told to; sleeping moves it at once.
class ManualClock : public Clock {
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
