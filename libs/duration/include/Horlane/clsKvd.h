#pragma once
// Horlane: the duration formatter. Callers include only this header.
#include <QString>
#include <cstdint>

#include <plat/base/text.h>
#include <plat/com/guid.h>

namespace plat {
class Variant;
}

namespace Horlane {

inline constexpr char kClsKvdProgId[] = "Horlane.clsKvd";
inline constexpr plat::com::Guid CLSID_clsKvd{"{AF8997E0-11B4-475F-A1D1-E818E93AE121}"};
inline constexpr plat::com::Guid IID__clsKvd{"{4E54496E-9659-4FDE-A8A9-E3709BBC39DA}"};

// Turns a number of seconds into groups such as "01:h 01:m 01:s", one group per chosen unit
// (years, months, weeks, days, hours, minutes, seconds). Members in slot order. An object
// created by class ID gives this interface with std::dynamic_pointer_cast.
class _clsKvd {
public:
    virtual ~_clsKvd() = default;

    // The separator used when a call passes none; ":" for a new object.
    virtual QString DefaultTimeSeperator() = 0;
    virtual void setDefaultTimeSeperator(const QString& strDefaultTimeSeperator) = 0;

    // Takes the labels from a two-dimensional array of texts: first index the label set
    // (0 to 9), second the unit (1 years to 7 seconds). Elements outside the array's bounds
    // leave their label as it is; anything but a two-dimensional array changes nothing.
    virtual void SetArrayTimeBarSeperators(plat::Variant& atsSeps) = 0;

    // A unit is shown when its byte is exactly 1; all seven 0 shows seconds. An empty sOpSep
    // means DefaultTimeSeperator; bOpStat 10 or more labels every group with sOpStat.
    // bolUseTrimAway True (-1) drops leading all-zero groups, False (0) keeps them, any other
    // value gives an empty text.
    virtual QString TimeFromSeconds(int32_t lngSeconds, uint8_t btYears, uint8_t btMonths, uint8_t btWeeks,
                                    uint8_t btDays, uint8_t btHours, uint8_t btMinutes, uint8_t btSeconds,
                                    const QString& sOpSep = QString(""), const QString& sOpStat = QString(""),
                                    uint8_t bOpStat = 0, plat::VBool bolUseTrimAway = plat::kFalse) = 0;
};

} // namespace Horlane
