#pragma once
// The system's millisecond tick count, behind a clock that tests replace.
#include <cstdint>
#include <plat/base/export.h>
#include <plat/base/seam.h>

namespace plat {

class PLAT_BASE_EXPORT Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the system started.
    virtual uint64_t elapsedMs() const = 0;
    // Waits `ms` milliseconds; with `pump`, pending events are processed meanwhile.
    virtual void sleep(uint32_t ms, bool pump) = 0;
};

// The clock in use: the system clock unless a fake (FakeClock, <plat/base/fakes.h>) is installed.
PLAT_BASE_EXPORT Seam<Clock>& clockSeam();
inline Clock& activeClock() { return clockSeam().get(); }

// Milliseconds since the system started, as a 32-bit count that wraps after 49.7 days.
PLAT_BASE_EXPORT uint32_t tickCount();

} // namespace plat
