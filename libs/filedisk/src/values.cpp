// Booleans, numbers, value comparisons and conversions.
#include "clsFADA.h"

#include <plat/base/error.h>
#include <plat/base/locale.h>

#include <cmath>

namespace Tamblin {
namespace {

// True only when the comparison gives True; Null or a value that cannot be compared gives false.
bool holds(plat::Variant (*op)(const plat::Variant&, const plat::Variant&, plat::CompareMode), const plat::Variant& a,
           const plat::Variant& b) {
    try {
        const plat::Variant r = op(a, b, plat::CompareMode::Binary);
        return !r.isNull() && r.toBool() != 0;
    } catch (const std::exception&) {
        return false;
    }
}

bool equal(const plat::Variant& a, const plat::Variant& b) { return holds(&plat::varEq, a, b); }

// The amount of a text under the user's number format, or nothing.
std::optional<plat::Currency> currencyOf(const QString& text) {
    const std::optional<plat::Variant> amount = plat::Variant(text).tryChangeType(plat::VarType::Cy);
    if (!amount) return std::nullopt;
    return amount->toCurrency();
}

void step(plat::Variant& value, int16_t by) {
    try {
        value = plat::varAdd(value, plat::Variant(by));
    } catch (const std::exception&) {
        // The value takes no part in arithmetic: it stays as it was.
    }
}

} // namespace

VBool clsFADA::Int2Bool(int16_t i2bValue) { return plat::vbool(i2bValue == 1); }

int16_t clsFADA::Bool2Int(VBool b2iValue) { return b2iValue != 0 ? 1 : 0; }

QString clsFADA::Bool2Str(VBool b2sValue) { return b2sValue != 0 ? QStringLiteral("1") : QStringLiteral("0"); }

VBool clsFADA::Str2Bool(const QString& s2bValue) { return plat::vbool(s2bValue == u"1"); }

VBool clsFADA::IsBetween(const plat::Variant& tValue, const plat::Variant& tLower, const plat::Variant& tUpper) {
    return plat::vbool(holds(&plat::varGe, tValue, tLower) && holds(&plat::varLe, tValue, tUpper));
}

plat::Variant clsFADA::Decr(plat::Variant& XminValue) {
    step(XminValue, -1);
    return {};
}

plat::Variant clsFADA::Incr(plat::Variant& XpluValue) {
    step(XpluValue, 1);
    return {};
}

void clsFADA::SWAPLONGS(int32_t& lgfswap, int32_t& lgsswap) { std::swap(lgfswap, lgsswap); }

VBool clsFADA::IsCurrency(const QString& sVcurr) { return plat::vbool(currencyOf(sVcurr).has_value()); }

VBool clsFADA::IsCurrencyMore(const QString& sVcurr, const uint8_t& bAllowZero, const uint8_t& bAllowPositive,
                              const uint8_t& bAllowNegative, const uint8_t& bAllowDecimals) {
    const std::optional<plat::Currency> amount = currencyOf(sVcurr);
    if (!amount) return plat::kFalse;
    if (amount->raw == 0 && bAllowZero == 0) return plat::kFalse;
    if (amount->raw > 0 && bAllowPositive == 0) return plat::kFalse;
    if (amount->raw < 0 && bAllowNegative == 0) return plat::kFalse;
    // A search in the text, not a test of the amount: "5.00" has decimals here.
    if (bAllowDecimals == 0 && !mDecimalSeparator.isEmpty() && sVcurr.contains(mDecimalSeparator)) return plat::kFalse;
    return plat::kTrue;
}

double clsFADA::RoundDown(double dVal) { return std::floor(dVal); }

double clsFADA::RoundUp(double dVal) {
    const double down = std::floor(dVal);
    return down == dVal ? dVal : down + 1;
}

VBool clsFADA::IsEven(const int32_t& lNum) { return plat::vbool((lNum & 1) == 0); }

plat::Variant clsFADA::IsInARangeOfValues(EnmVType retVbType, const plat::Variant& varFindInRange,
                                          const plat::Variant& varDefaultValueBack,
                                          const std::vector<plat::Variant>& RangeArgs) {
    plat::Variant work = varDefaultValueBack;
    // The list is walked with a 16-bit index.
    const size_t count = std::min<size_t>(RangeArgs.size(), 32768);
    for (size_t i = 0; i < count; ++i) {
        if (equal(RangeArgs[i], varFindInRange)) {
            work = RangeArgs[i];
            break;
        }
    }
    switch (retVbType) {
    case EmvbInteger:
    case EmvbLong:
    case EmvbSingle:
    case EmvbDouble:
    case EmvbCurrency:
    case EmvbDate:
    case EmvbString:
    case EmvbBoolean:
    case EmvbDecimal:
    case EmvbByte: return work.tryChangeType(static_cast<plat::VarType>(retVbType)).value_or(plat::Variant());
    case EmvbVariant: break;
    }
    return work;
}

} // namespace Tamblin
