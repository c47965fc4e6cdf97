#pragma once
// Automation currency: a 64-bit integer scaled by 10,000 (four decimal places).
#include <compare>
#include <cstdint>
#include <plat/base/export.h>

namespace plat {

struct PLAT_BASE_EXPORT Currency {
    static constexpr int64_t kScale = 10000;

    int64_t raw = 0; // the amount times 10,000

    static constexpr Currency fromRaw(int64_t r) noexcept { return Currency{r}; }
    // Rounds to four decimals, halves to even; out of range raises error 6.
    static Currency fromDouble(double value);
    // Whole units; out of range raises error 6.
    static Currency fromWhole(int64_t units);

    double toDouble() const noexcept { return double(raw) / double(kScale); }

    friend constexpr auto operator<=>(Currency, Currency) = default;
};

inline constexpr Currency kCurrencyMin = Currency::fromRaw(INT64_MIN);
inline constexpr Currency kCurrencyMax = Currency::fromRaw(INT64_MAX);

} // namespace plat
