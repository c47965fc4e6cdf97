/*
 * Supplies uniformly distributed doubles in [0, 1) from a 64-bit Mersenne Twister seeded from the
 * steady clock when the source is built, and a mutex makes calls to next take turns on the one
 * engine.
 */
#include <plat/base/random.h>

#include <chrono>
#include <mutex>
#include <random>

namespace plat {
namespace {

class TimerSeededRandom : public RandomSource {
public:
    double next() override {
        std::lock_guard<std::mutex> hold(lock_);
        return std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
    }

private:
    std::mutex lock_;
    std::mt19937_64 engine_{uint64_t(std::chrono::steady_clock::now().time_since_epoch().count())};
};

} // namespace

Seam<RandomSource>& randomSourceSeam() { return seamOf<RandomSource, TimerSeededRandom>(); }

} // namespace plat
