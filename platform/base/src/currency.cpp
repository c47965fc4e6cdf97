#include <plat/base/currency.h>

#include <plat/base/error.h>
#include <plat/base/variant.h>

#include <cmath>

namespace plat {

Currency Currency::fromDouble(double value) {
    const double scaled = roundHalfEven(value * double(kScale));
    // 2^63 is exactly representable; everything at or above it does not fit.
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) raise(err::Overflow);
    return fromRaw(int64_t(scaled));
}

Currency Currency::fromWhole(int64_t units) {
    int64_t r = 0;
    if (__builtin_mul_overflow(units, kScale, &r)) raise(err::Overflow);
    return fromRaw(r);
}

} // namespace plat
