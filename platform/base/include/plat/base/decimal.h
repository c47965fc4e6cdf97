#pragma once
// Automation decimal: a 96-bit whole number with a sign and a power-of-ten scale of 0 to 28.
#include <plat/base/currency.h>
#include <plat/base/export.h>

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>

namespace plat {

class PLAT_BASE_EXPORT Decimal {
public:
    using Mantissa = unsigned __int128;
    static constexpr int kMaxScale = 28;
    static constexpr Mantissa kMantissaLimit = Mantissa(1) << 96; // mantissas stay below

    constexpr Decimal() noexcept = default;
    // Raises error 6 when the mantissa or the scale is out of range.
    static Decimal fromParts(Mantissa mantissa, int scale, bool negative);
    static Decimal fromInt(int64_t v) noexcept;
    static Decimal fromCurrency(Currency c) noexcept;
    // Takes the double's 15 significant digits; raises 6 when it does not fit.
    static Decimal fromDouble(double v);
    // digits (decimal digits only) times 10^exponent, rounded half to even to fit; nullopt on overflow.
    static std::optional<Decimal> fromDigits(bool negative, std::string_view digits, int exponent);

    Mantissa mantissa() const noexcept { return mant_; }
    int scale() const noexcept { return scale_; }
    bool isNegative() const noexcept { return neg_ && mant_ != 0; }
    bool isZero() const noexcept { return mant_ == 0; }

    double toDouble() const;
    // Raises 6 when out of range.
    Currency toCurrency() const;
    // The nearest whole number, halves to even; nullopt when it does not fit in 64 bits.
    std::optional<int64_t> roundToInt() const noexcept;
    // Without trailing zeros of the fraction, e.g. "-12.5".
    QString toText(QStringView decimalSeparator = u".") const;

    // Negative, zero or positive.
    friend PLAT_BASE_EXPORT int compare(const Decimal& a, const Decimal& b) noexcept;
    // Results round half to even to fit 28 decimals; raise 6 on overflow, 11 on division by zero.
    friend PLAT_BASE_EXPORT Decimal operator+(const Decimal& a, const Decimal& b);
    friend PLAT_BASE_EXPORT Decimal operator-(const Decimal& a, const Decimal& b);
    friend PLAT_BASE_EXPORT Decimal operator*(const Decimal& a, const Decimal& b);
    friend PLAT_BASE_EXPORT Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal operator-() const noexcept {
        Decimal d = *this;
        d.neg_ = !neg_;
        return d;
    }
    friend bool operator==(const Decimal& a, const Decimal& b) noexcept { return compare(a, b) == 0; }

private:
    Mantissa mant_ = 0;
    uint8_t scale_ = 0;
    bool neg_ = false;
};

} // namespace plat
