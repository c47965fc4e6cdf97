#pragma once
// Lodestra's INI file class: writes one key of one section of an INI file and reads one back.
#include <plat/base/dispatch.h>
#include <plat/base/text.h>
#include <plat/base/variant.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Lodestra {

inline constexpr char kProgId_clsRWINI[] = "Lodestra.clsRWINI";
inline constexpr plat::com::Guid CLSID_clsRWINI{"{E619ABA4-E198-4C3C-99AF-87FD233143BF}"};

// The file both methods use when the caller names none: a bare name, so it lies in the
// platform's Windows folder.
inline const QString kDefaultIniFile = QStringLiteral("CLSRWINI.INI");

// The error SaveToProfile raises when the file cannot be written.
inline constexpr int32_t kErrSaveToProfile = static_cast<int32_t>(0x80040258u); // -2147220904

// Members in slot order.
class _clsRWINI : public plat::IDispatch {
public:
    // When not empty, the file of every call, whatever path the call names.
    virtual QString INIPathNameGlobal() = 0;
    virtual void setINIPathNameGlobal(const QString& value) = 0;
    // Whether a read text without a NUL is trimmed of blanks (True when the object is made).
    virtual plat::VBool TrimReturnData() = 0;
    virtual void setTrimReturnData(plat::VBool value) = 0;

    // Writes the value (a null value deletes the key, a null key the section). Raises
    // kErrSaveToProfile, source "LODESTRA.CLSRWINI", when the file cannot be written.
    virtual void SaveToProfile(const QString& sSaveToSectionName, const QString& sSectionKeyName,
                               const QString& sSaveInKeyValue, const QString& sIniFullPathName = kDefaultIniFile) = 0;
    // The value as text (at most 255 characters), or sSectionDefault when it is missing. A null
    // key gives the section's first key name, a null section the file's first section name.
    virtual plat::Variant ReadProfile(const QString& sReadFromSectionName, const QString& sSectionKeyName,
                                      const QString& sSectionDefault,
                                      const QString& sIniFullPathName = kDefaultIniFile) = 0;
};

} // namespace Lodestra
