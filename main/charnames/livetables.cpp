/*
 * One process-wide atomic count, raised by each LiveTable construction or copy and lowered by each
 * destruction; assignment leaves it unchanged.
 */
#include <charnames/livetables.h>

#include <atomic>

namespace charnames {

namespace {
std::atomic<int> g_live{0};
}

int liveTables() { return g_live.load(std::memory_order_relaxed); }

LiveTable::LiveTable() { g_live.fetch_add(1, std::memory_order_relaxed); }

LiveTable::LiveTable(const LiveTable&) { g_live.fetch_add(1, std::memory_order_relaxed); }

LiveTable::~LiveTable() { g_live.fetch_sub(1, std::memory_order_relaxed); }

} // namespace charnames
