#pragma once
// Lodestra's file-type association class: registers a file type of a program under the classes
// root (extensions, description, the command of one verb, the icon), removes it again, and
// answers whether an extension is registered and what a type's description is.
#include <plat/base/dispatch.h>
#include <plat/base/text.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Lodestra {

inline constexpr char kProgId_clsAssociation[] = "Lodestra.clsAssociation";
inline constexpr plat::com::Guid CLSID_clsAssociation{"{AD732A19-D9E8-405D-8561-EB56BCCB25D2}"};

// The verb and the document marker when the caller names none.
inline const QString kDefaultShellCommand = QStringLiteral("Open");
inline const QString kDefaultFileMarker = QStringLiteral("\"%1\"");

// Members in slot order. Every argument travels by reference and is never changed. The type key
// is the program name, a point and the type name ("MyEdit.Document"); extension lists are
// separated by commas, their pieces used as they stand, empty pieces skipped. The Boolean
// results tell whether some step ran; a change sends the desktop's association notice.
class _clsAssociation : public plat::IDispatch {
public:
    // True when the key exists under the classes root (the empty text names the root itself).
    virtual plat::VBool DoesExtensionLettersExist(const QString& ExtensionPeriodLetters) = 0;
    // Removes the extension keys that point to this type, the type's icon, verb and command keys
    // and the type key; a key that still has subkeys stays.
    virtual plat::VBool RemoveAssociation(const QString& ProgramNameAssociated, const QString& ExtensionTypeName,
                                          const QString& ExtensionPeriodLetters,
                                          const QString& ShellTypeCommand = kDefaultShellCommand) = 0;
    // Writes the extension keys, the description, the command (the program's path, quoted when
    // it holds a blank, one blank, the marker) and the icon ("file,index").
    virtual plat::VBool CreateAssociation(const QString& ProgramWithFullPath, const QString& ProgramNameToAssociate,
                                          const QString& ExtensionTypeName, const QString& ExtensionTypeDescription,
                                          const QString& ExtensionPeriodLetters,
                                          const QString& ProgramWithIconToDisplay, int16_t ProgramIconIndex,
                                          const QString& ShellTypeCommand = kDefaultShellCommand,
                                          const QString& CommandFileMarker = kDefaultFileMarker) = 0;
    // The type key's default value; empty when it is missing.
    virtual QString GetAssociatedTypeDescription(const QString& ProgramNameAssociated,
                                                 const QString& ExtensionTypeName) = 0;
};

} // namespace Lodestra
