#pragma once
// Message pumping: letting pending events run while a routine works or waits.

#include <cstdint>
#include <plat/base/export.h>

namespace plat {

// Processes the events waiting on this thread (timers, posted calls, window events).
PLAT_BASE_EXPORT void doEvents();
// Waits `ms` milliseconds on the clock in use, processing events meanwhile.
PLAT_BASE_EXPORT void sleepPumping(uint32_t ms);

} // namespace plat
