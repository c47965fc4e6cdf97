/*
 * Reads and writes single entries of an INI profile through the platform's private-profile calls,
 * and publishes both calls and two properties through a dispatch table for late-bound callers.
 * Both calls resolve their file through pathFor, so a global path, once set, overrides every
 * per-call path. A failed write raises an error. A read hands its filled buffer to textBeforeNul,
 * which keeps the text before the first NUL.
 */
#include "clsRWINI.h"

#include "nul_text.h"

#include <plat/base/error.h>
#include <plat/profile/profile.h>

namespace Lodestra {

namespace {
// Room for 255 characters and the NUL the platform puts after them.
constexpr uint32_t kReadBufferSize = 256;
} // namespace

QString clsRWINI::INIPathNameGlobal() { return globalPath_; }

void clsRWINI::setINIPathNameGlobal(const QString& value) { globalPath_ = value; }

plat::VBool clsRWINI::TrimReturnData() { return trimReturnData_; }

// Stores the canonical true or false, whatever true value the caller passed.
void clsRWINI::setTrimReturnData(plat::VBool value) { trimReturnData_ = plat::vbool(plat::isTrue(value)); }

QString clsRWINI::pathFor(const QString& sIniFullPathName) const {
    // Example: with the global path set to /x/a.ini, a call naming /y/b.ini still uses /x/a.ini;
    // only an empty global path lets the argument through.
    return globalPath_.isEmpty() ? sIniFullPathName : globalPath_;
}

void clsRWINI::SaveToProfile(const QString& sSaveToSectionName, const QString& sSectionKeyName,
                             const QString& sSaveInKeyValue, const QString& sIniFullPathName) {
    // The component test sees this raise for a file in a missing folder, reported as error
    // -2147220904 with this source and text.
    if (!plat::writePrivateProfileString(sSaveToSectionName, sSectionKeyName, sSaveInKeyValue,
                                         pathFor(sIniFullPathName)))
        plat::raise(kErrSaveToProfile, QStringLiteral("LODESTRA.CLSRWINI"),
                    QStringLiteral("SaveToProfile (WritePrivateProfileString) Failure!"));
}

plat::Variant clsRWINI::ReadProfile(const QString& sReadFromSectionName, const QString& sSectionKeyName,
                                    const QString& sSectionDefault, const QString& sIniFullPathName) {
    QString returned;
    plat::getPrivateProfileString(sReadFromSectionName, sSectionKeyName, sSectionDefault, returned, kReadBufferSize,
                                  pathFor(sIniFullPathName));
    // The platform ends what it delivers with a NUL, so the trimming choice only matters for a
    // buffer without one; a list of names holds several NULs and gives its first name.
    returned.append(QChar(u'\0'));
    return plat::Variant(textBeforeNul(returned, plat::isTrue(trimReturnData_)));
}

const plat::com::DispatchTable<clsRWINI>& clsRWINI::dispatchTable() {
    using plat::com::opt;
    // Built once, on first use. Both methods may omit the file argument, which then defaults to
    // kDefaultIniFile. asBool makes late-bound reads of TrimReturnData give a Boolean, as the
    // component test's b:True shows.
    static const auto table =
        plat::com::DispatchTable<clsRWINI>()
            .property("INIPathNameGlobal", &clsRWINI::INIPathNameGlobal, &clsRWINI::setINIPathNameGlobal)
            .property("TrimReturnData", &clsRWINI::TrimReturnData, &clsRWINI::setTrimReturnData)
            .asBool()
            .method("SaveToProfile", &clsRWINI::SaveToProfile,
                    {"sSaveToSectionName", "sSectionKeyName", "sSaveInKeyValue",
                     opt("sIniFullPathName", plat::Variant(kDefaultIniFile))})
            .method("ReadProfile", &clsRWINI::ReadProfile,
                    {"sReadFromSectionName", "sSectionKeyName", "sSectionDefault",
                     opt("sIniFullPathName", plat::Variant(kDefaultIniFile))});
    return table;
}

} // namespace Lodestra
