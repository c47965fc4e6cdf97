#pragma once
// Pseudo-random numbers behind a seam, so that tests choose what a "random" pick gets.
#include <plat/base/export.h>
#include <plat/base/seam.h>

namespace plat {

class PLAT_BASE_EXPORT RandomSource {
public:
    virtual ~RandomSource() = default;
    // A number r with 0 <= r < 1; the real source is seeded from the system timer once.
    virtual double next() = 0;
};

PLAT_BASE_EXPORT Seam<RandomSource>& randomSourceSeam();
inline RandomSource& randomSource() { return randomSourceSeam().get(); }

} // namespace plat
