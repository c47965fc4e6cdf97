#pragma once
// Message pumping: letting pending events run while a routine works or waits.

#include <cstdint>

namespace plat {

// Processes the events waiting on this thread (timers, posted calls, window events).
void doEvents();
// Waits `ms` milliseconds on the clock in use, processing events meanwhile.
void sleepPumping(uint32_t ms);

} // namespace plat
