/*
 * Declares the concrete association class. It binds the _clsAssociation interface to the dispatch
 * base by passing itself to the template, and it keeps a private registry object for all key
 * access. The two private helpers read and write a key's default value under the classes root;
 * apart from them, that object is used only for existence checks and deletions.
 */
#pragma once
#include "clsKWTZReg.h"

#include <Lodestra/clsAssociation.h>
#include <plat/com/dispatch_table.h>

namespace Lodestra {

class clsAssociation final : public plat::com::Dispatch<clsAssociation, _clsAssociation> {
public:
    plat::VBool DoesExtensionLettersExist(const QString& ExtensionPeriodLetters) override;
    plat::VBool RemoveAssociation(const QString& ProgramNameAssociated, const QString& ExtensionTypeName,
                                  const QString& ExtensionPeriodLetters, const QString& ShellTypeCommand) override;
    plat::VBool CreateAssociation(const QString& ProgramWithFullPath, const QString& ProgramNameToAssociate,
                                  const QString& ExtensionTypeName, const QString& ExtensionTypeDescription,
                                  const QString& ExtensionPeriodLetters, const QString& ProgramWithIconToDisplay,
                                  int16_t ProgramIconIndex, const QString& ShellTypeCommand,
                                  const QString& CommandFileMarker) override;
    QString GetAssociatedTypeDescription(const QString& ProgramNameAssociated,
                                         const QString& ExtensionTypeName) override;

    // The member names and optional arguments that late-bound callers use.
    static const plat::com::DispatchTable<clsAssociation>& dispatchTable();

private:
    void writeDefault(const QString& keyPath, const QString& value);
    QString readDefault(const QString& keyPath);

    // Every key lies under the classes root; the base key is never set.
    clsKWTZReg mReg;
};

} // namespace Lodestra
