/*
 * Declares the INI profile class, with its two properties and its save and read methods, late
 * bound through its dispatch table.
 */
#pragma once
#include <Lodestra/clsRWINI.h>
#include <plat/com/dispatch_table.h>

namespace Lodestra {

class clsRWINI final : public plat::com::Dispatch<clsRWINI, _clsRWINI> {
public:
    QString INIPathNameGlobal() override;
    void setINIPathNameGlobal(const QString& value) override;
    plat::VBool TrimReturnData() override;
    void setTrimReturnData(plat::VBool value) override;
    void SaveToProfile(const QString& sSaveToSectionName, const QString& sSectionKeyName,
                       const QString& sSaveInKeyValue, const QString& sIniFullPathName) override;
    plat::Variant ReadProfile(const QString& sReadFromSectionName, const QString& sSectionKeyName,
                              const QString& sSectionDefault, const QString& sIniFullPathName) override;

    static const plat::com::DispatchTable<clsRWINI>& dispatchTable();

private:
    QString pathFor(const QString& sIniFullPathName) const;

    // Empty means each call's own file is used.
    QString globalPath_;
    // On by default, so text that arrives without a NUL comes back trimmed.
    plat::VBool trimReturnData_ = plat::kTrue;
};

} // namespace Lodestra
