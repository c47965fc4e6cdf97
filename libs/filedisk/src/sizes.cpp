// Byte counts as short texts with a unit: 1,023 bytes, 1.50 KB, 9.77 MB, 1024.00 GB.
#include "clsFADA.h"

#include <plat/base/locale.h>

namespace Tamblin {

clsFADA::SizePatterns clsFADA::BuildSizePatterns(int32_t SRD_TYPE) {
    SizePatterns p;
    if (SRD_TYPE >= 0 && SRD_TYPE <= 50)
        p.decimals = {SRD_TYPE, SRD_TYPE, SRD_TYPE};
    else
        p.decimals = {0, 1, 2};
    return p;
}

QString clsFADA::SizeFormat(plat::Currency L_AmtFileOrMem, enmMemOrFileByteSize KB_SIZE,
                            enmSetupReturnDecimals SRD_TYPE, VBool ADDMONIKER) {
    // A unit size of 0 or below has no meaning; a larger one than the enumeration's is computed
    // in double precision rather than in an overflowing 32-bit square.
    const int32_t unit = KB_SIZE;
    if (unit <= 0) return plat::emptyText();
    const double kb = unit;
    const double mb = kb * kb;
    const SizePatterns patterns = BuildSizePatterns(SRD_TYPE);
    const double amount = L_AmtFileOrMem.toDouble();

    // Written with the pattern's decimals (halves away from zero) and the locale's separator.
    const auto write = [&](double value, int pattern) {
        return plat::formatNumber(value, patterns.decimals[size_t(pattern)], false);
    };

    QString number;
    const char* name = nullptr;
    if (L_AmtFileOrMem.raw < int64_t(unit) * plat::Currency::kScale) {
        number = plat::formatNumber(amount, 0, true);
        name = "bytes";
    } else {
        const double c = amount / kb;
        if (c < 10)
            number = write(amount / kb, 2), name = "KB";
        else if (c < 100)
            number = write(amount / kb, 1), name = "KB";
        else if (c < 1000)
            number = write(amount / kb, 0), name = "KB";
        else if (c < 10000)
            number = write(amount / mb, 2), name = "MB";
        else if (c < 100000)
            number = write(amount / mb, 1), name = "MB";
        else if (c < 1000000)
            number = write(amount / mb, 0), name = "MB";
        else if (c <= 922337203685477.0)
            number = write((amount / mb) / kb, 2), name = "GB";
        else
            return plat::emptyText();
    }
    if (ADDMONIKER != 0) return number + u' ' + QLatin1StringView(name);
    return number;
}

} // namespace Tamblin
