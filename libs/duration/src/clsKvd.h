/*
 * Implements the public _clsKvd interface and, through plat::com::Dispatch<clsKvd>, the by-name
 * calls that dispatchTable lists. Each object keeps its own default separator and a ten-by-seven
 * label table. TimeFromSeconds and TrimAwayZeroGroups read them, and the setters change them.
 */
#pragma once
#include <Horlane/clsKvd.h>

#include <plat/com/dispatch_table.h>

#include <array>

namespace Horlane {

class clsKvd : public _clsKvd, public plat::com::Dispatch<clsKvd> {
public:
    static const plat::com::DispatchTable<clsKvd>& dispatchTable();

    // bOpStat 0 to 9 picks a set; 10 or more labels every group with sOpStat.
    static constexpr int kLabelSets = 10;
    static constexpr int kUnits = 7;

    clsKvd();

    QString DefaultTimeSeperator() override;
    void setDefaultTimeSeperator(const QString& strDefaultTimeSeperator) override;
    void SetArrayTimeBarSeperators(plat::Variant& atsSeps) override;
    QString TimeFromSeconds(int32_t lngSeconds, uint8_t btYears, uint8_t btMonths, uint8_t btWeeks, uint8_t btDays,
                            uint8_t btHours, uint8_t btMinutes, uint8_t btSeconds, const QString& sOpSep,
                            const QString& sOpStat, uint8_t bOpStat, plat::VBool bolUseTrimAway) override;

private:
    void InitLabelTable();
    QString TrimAwayZeroGroups(QString text) const;

    QString defaultTimeSeperator_;
    // [label set][unit - 1]
    std::array<std::array<QString, kUnits>, kLabelSets> labels_;
};

} // namespace Horlane
