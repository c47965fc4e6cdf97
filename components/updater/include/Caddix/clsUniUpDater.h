#pragma once
// Caddix: the update checker. A program creates "Caddix.clsUniUpDater", hands it its window in
// gm_Me_Passer and calls ShowUniUpDateDialog; the modal dialog checks the maker's server and
// shows what it found. Callers include only this header.
#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Caddix {

inline constexpr char kUniUpDaterProgId[] = "Caddix.clsUniUpDater";
inline constexpr plat::com::Guid CLSID_clsUniUpDater{"{5B0E4C1A-7D62-4E8B-9F3D-2A61C7B8E904}"};

// Members in slot order. No member raises an error to its caller.
class _clsUniUpDater {
public:
    virtual ~_clsUniUpDater() = default;

    virtual QString PlugNameVersion() = 0;
    // True when the user started the self-installing update from the dialog.
    virtual plat::VBool ShowUniUpDateDialog(const QString& s_ProgramNameEx, const QString& s_ProgramURLpath,
                                            const QString& s_ProgramURLsite, const QString& s_ProgramNameForCheck,
                                            const QString& s_ProgramShortName, int32_t l_ProgramVersionForCheck,
                                            plat::Variant& o_TitleIcon) = 0;
    virtual plat::Variant gm_Me_Passer() = 0;
    virtual void setGm_Me_Passer(const plat::Variant& value) = 0;
    virtual plat::VBool IsAutoUpdateInProgress() = 0;
    virtual void setIsAutoUpdateInProgress(plat::VBool value) = 0;
    virtual double AltVersionCheck() = 0;
    virtual void setAltVersionCheck(double value) = 0;
};

} // namespace Caddix
