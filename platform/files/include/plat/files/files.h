#pragma once
#include <QString>
#include <cstdint>
#include <plat/files/export.h>

// Files and folders as the components expect them: existence, attribute words with the
// Windows bit values, folder creation level by level, removal, and the folders a program
// or a shared library was loaded from. Paths are native ("/"), names case-sensitive.
namespace plat {

enum FileAttribute : uint32_t {
    kAttrReadOnly = 0x01, // the owner may not write
    kAttrHidden = 0x02,   // the name begins with a point
    kAttrSystem = 0x04,   // never reported here
    kAttrDirectory = 0x10,
    kAttrArchive = 0x20, // every regular file
    kAttrNormal = 0x80,  // anything that is neither a folder nor a regular file
};
inline constexpr uint32_t kInvalidAttributes = 0xFFFFFFFFu;

// True for an existing file or folder (symbolic links are followed). No wildcards:
// a name holding "*" or "?" is taken literally.
PLAT_FILES_EXPORT bool pathExists(const QString& path);
PLAT_FILES_EXPORT bool isFolder(const QString& path);
PLAT_FILES_EXPORT bool isFile(const QString& path);

// The attribute word of a file or folder, kInvalidAttributes when it does not exist.
PLAT_FILES_EXPORT uint32_t fileAttributes(const QString& path);

// Gives the file the attribute word. Only read-only can be changed here (it clears or
// restores the owner's write bit); archive, normal and directory are accepted and have no
// lasting effect. Asking to change hidden (the name) or system fails. False when the file is missing
// or its mode cannot be changed; nothing is changed then.
PLAT_FILES_EXPORT bool setFileAttributes(const QString& path, uint32_t attributes);

// Whether the file could be opened by this process with nobody else holding it.
// InUse when some process (this one included) has it open; Unavailable when it is
// missing or a folder. Only the processes whose open files this user may see count.
enum class OpenState { Free = 0, Unavailable = 2, InUse = 3 };
PLAT_FILES_EXPORT OpenState exclusiveOpenState(const QString& path);

// Creates one folder; its parent must exist. True when the folder exists afterwards.
PLAT_FILES_EXPORT bool createFolder(const QString& path);
// Creates every missing folder of the path, level by level. True when the whole path
// exists as a folder afterwards.
PLAT_FILES_EXPORT bool createFolderPath(const QString& path);

// Deletes one file (not a folder). A read-only file is kept, as on the desktop the
// components come from. True when it was deleted.
PLAT_FILES_EXPORT bool removeFile(const QString& path);
// Deletes one empty folder. True when it was deleted.
PLAT_FILES_EXPORT bool removeFolder(const QString& path);

// The running program's file and the folder it was started from, without a trailing "/".
PLAT_FILES_EXPORT QString programPath();
PLAT_FILES_EXPORT QString programFolder();
// The folder of the shared library (or program) that holds the given address, without
// a trailing "/"; null when the address lies in no loaded file.
PLAT_FILES_EXPORT QString moduleFolder(const void* addressInModule);
// The full path of that library or program file; null when unknown.
PLAT_FILES_EXPORT QString modulePath(const void* addressInModule);

} // namespace plat
