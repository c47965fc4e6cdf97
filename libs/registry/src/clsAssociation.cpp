/*
 * Implements the association class on a private registry object: every read and write is a default
 * value under the classes root, at a key path built from the type key (program, point, type).
 * CreateAssociation and RemoveAssociation each run a fixed series of steps. Every step needs both
 * type parts to be non-empty, and each has its own further conditions. The desktop notice is sent
 * only when some step ran. dispatchTable exposes the four members by name for late-bound callers.
 */
#include "clsAssociation.h"

#include <plat/shell/shell_notify.h>

#include <QStringList>

namespace Lodestra {

namespace {

// Program "MyEdit" and type "Document" give "MyEdit.Document". An empty part still gives a key
// (".Document"), so Create and Remove check both parts before they use it.
QString typeKeyOf(const QString& program, const QString& type) { return program + QLatin1Char('.') + type; }

QString shellKey(const QString& typeKey) { return typeKey + QStringLiteral("\\Shell"); }
QString verbKey(const QString& typeKey, const QString& verb) { return shellKey(typeKey) + QLatin1Char('\\') + verb; }
// Type key "MyEdit.Document" and verb "Open" give "MyEdit.Document\Shell\Open\Command".
QString commandKey(const QString& typeKey, const QString& verb) {
    return verbKey(typeKey, verb) + QStringLiteral("\\Command");
}
QString iconKey(const QString& typeKey) { return typeKey + QStringLiteral("\\DefaultIcon"); }

// The extensions of a comma-separated list, as they stand; an empty piece names no extension
// (passed on, it would address the classes root itself).
QStringList extensionsOf(const QString& list) { return list.split(QLatin1Char(','), Qt::SkipEmptyParts); }

// A program path with a blank would be split by whoever runs the command.
QString quotedProgram(const QString& path) {
    // A path counts as quoted only when it has at least two characters and starts and ends with a
    // quote. C:\My Apps\ed.exe becomes "C:\My Apps\ed.exe", while a path that is already quoted,
    // or has no blank, is kept as it is.
    const bool quoted = path.size() >= 2 && path.startsWith(QLatin1Char('"')) && path.endsWith(QLatin1Char('"'));
    return path.contains(QLatin1Char(' ')) && !quoted ? QLatin1Char('"') + path + QLatin1Char('"') : path;
}

// Called at most once per Create or Remove call, after all of its writes or deletions.
void notifyDesktop() { plat::shellChangeNotify(plat::shellnotice::AssocChanged, plat::shellnotice::IdList); }

} // namespace

// Writes the default value (empty name) as REG_SZ, creating missing levels. A key that cannot be
// created is skipped without an error, so the callers' changed flags count steps tried, not steps
// that succeeded.
void clsAssociation::writeDefault(const QString& keyPath, const QString& value) {
    mReg.SaveValueEx(REG_SZ, QString(), plat::Variant(value), keyPath, HKEY_CLASSES_ROOT);
}

// The default is empty text, so a missing key and a missing value both read as empty.
QString clsAssociation::readDefault(const QString& keyPath) {
    return mReg.GetValueEx(REG_SZ, QString(), plat::Variant(plat::emptyText()), keyPath, HKEY_CLASSES_ROOT).toString();
}

// Any failure to open the key counts as False, not only a missing key.
plat::VBool clsAssociation::DoesExtensionLettersExist(const QString& ExtensionPeriodLetters) {
    return plat::vbool(mReg.KeyExists(HKEY_CLASSES_ROOT, ExtensionPeriodLetters));
}

plat::VBool clsAssociation::CreateAssociation(const QString& ProgramWithFullPath, const QString& ProgramNameToAssociate,
                                              const QString& ExtensionTypeName, const QString& ExtensionTypeDescription,
                                              const QString& ExtensionPeriodLetters,
                                              const QString& ProgramWithIconToDisplay, int16_t ProgramIconIndex,
                                              const QString& ShellTypeCommand, const QString& CommandFileMarker) {
    // Without both parts no step runs: nothing is written, no notice is sent and the result is
    // False.
    const bool named = !ProgramNameToAssociate.isEmpty() && !ExtensionTypeName.isEmpty();
    const QString typeKey = typeKeyOf(ProgramNameToAssociate, ExtensionTypeName);
    bool changed = false;

    if (named) {
        // An extension that already points to another type is overwritten.
        for (const QString& extension : extensionsOf(ExtensionPeriodLetters)) {
            writeDefault(extension, typeKey);
            changed = true;
        }
    }
    if (named && !ExtensionTypeDescription.isEmpty()) {
        writeDefault(typeKey, ExtensionTypeDescription);
        changed = true;
    }
    // Needs path, marker and verb. C:\Tools\ed.exe with verb Open and the default marker writes
    // C:\Tools\ed.exe "%1" under MyEdit.Document\Shell\Open\Command.
    if (named && !ProgramWithFullPath.isEmpty() && !CommandFileMarker.isEmpty() && !ShellTypeCommand.isEmpty()) {
        writeDefault(commandKey(typeKey, ShellTypeCommand),
                     quotedProgram(ProgramWithFullPath) + QLatin1Char(' ') + CommandFileMarker);
        changed = true;
    }
    if (named && !ProgramWithIconToDisplay.isEmpty()) {
        // Icon file C:\Tools\ed.exe with index 2 gives "C:\Tools\ed.exe,2"; index -1 gives ",-1".
        writeDefault(iconKey(typeKey), ProgramWithIconToDisplay + QLatin1Char(',') + QString::number(ProgramIconIndex));
        changed = true;
    }

    if (changed) notifyDesktop();
    return plat::vbool(changed);
}

plat::VBool clsAssociation::RemoveAssociation(const QString& ProgramNameAssociated, const QString& ExtensionTypeName,
                                              const QString& ExtensionPeriodLetters, const QString& ShellTypeCommand) {
    const bool named = !ProgramNameAssociated.isEmpty() && !ExtensionTypeName.isEmpty();
    const QString typeKey = typeKeyOf(ProgramNameAssociated, ExtensionTypeName);
    bool changed = false;

    // An extension that another program has taken over since stays with it.
    if (named) {
        for (const QString& extension : extensionsOf(ExtensionPeriodLetters)) {
            // A missing extension value reads as empty, does not match the type key, and is
            // skipped.
            if (plat::compareText(readDefault(extension), typeKey, plat::CompareMode::Text) != 0) continue;
            // changed is set even when the key stays because it has subkeys.
            mReg.DeleteKeySection(HKEY_CLASSES_ROOT, extension);
            changed = true;
        }
    }
    // Checked first, so a missing icon key does not count as a change.
    if (named && mReg.KeyExists(HKEY_CLASSES_ROOT, iconKey(typeKey))) {
        mReg.DeleteKeySection(HKEY_CLASSES_ROOT, iconKey(typeKey));
        changed = true;
    }
    // One key at a time: a verb key or the shell key that still holds another verb stays.
    if (named && !ShellTypeCommand.isEmpty()) {
        // Deepest first: each deletion can empty the next parent. In any other order, all three
        // keys would keep a subkey and stay. changed is set even when none of the three existed.
        mReg.DeleteKeySection(HKEY_CLASSES_ROOT, commandKey(typeKey, ShellTypeCommand));
        mReg.DeleteKeySection(HKEY_CLASSES_ROOT, verbKey(typeKey, ShellTypeCommand));
        mReg.DeleteKeySection(HKEY_CLASSES_ROOT, shellKey(typeKey));
        changed = true;
    }
    if (named) {
        // Deleted last, after its subkeys. If another verb or other subkeys remain, the key stays,
        // yet the result is True whenever both parts are named.
        mReg.DeleteKeySection(HKEY_CLASSES_ROOT, typeKey);
        changed = true;
    }

    if (changed) notifyDesktop();
    return plat::vbool(changed);
}

QString clsAssociation::GetAssociatedTypeDescription(const QString& ProgramNameAssociated,
                                                     const QString& ExtensionTypeName) {
    // Reads without checking the parts, unlike Create and Remove.
    return readDefault(typeKeyOf(ProgramNameAssociated, ExtensionTypeName));
}

// The optional arguments carry the same defaults as the early-bound declarations, so both kinds of
// caller get "Open" and the quoted "%1" marker.
const plat::com::DispatchTable<clsAssociation>& clsAssociation::dispatchTable() {
    using plat::com::opt;
    static const auto table =
        plat::com::DispatchTable<clsAssociation>()
            .method("DoesExtensionLettersExist", &clsAssociation::DoesExtensionLettersExist, {"ExtensionPeriodLetters"})
            .asBool()
            .method("RemoveAssociation", &clsAssociation::RemoveAssociation,
                    {"ProgramNameAssociated", "ExtensionTypeName", "ExtensionPeriodLetters",
                     opt("ShellTypeCommand", plat::Variant(kDefaultShellCommand))})
            .asBool()
            .method("CreateAssociation", &clsAssociation::CreateAssociation,
                    {"ProgramWithFullPath", "ProgramNameToAssociate", "ExtensionTypeName", "ExtensionTypeDescription",
                     "ExtensionPeriodLetters", "ProgramWithIconToDisplay", "ProgramIconIndex",
                     opt("ShellTypeCommand", plat::Variant(kDefaultShellCommand)),
                     opt("CommandFileMarker", plat::Variant(kDefaultFileMarker))})
            .asBool()
            .method("GetAssociatedTypeDescription", &clsAssociation::GetAssociatedTypeDescription,
                    {"ProgramNameAssociated", "ExtensionTypeName"});
    return table;
}

} // namespace Lodestra
