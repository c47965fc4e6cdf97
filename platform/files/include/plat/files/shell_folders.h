#pragma once
#include <QString>
#include <cstdint>
#include <plat/files/export.h>

// The shell's special folders, looked up by CSIDL number, and the stand-ins for the
// Windows and system folders. Every root comes from the environment, so a test (or a
// user) points them elsewhere:
//
//   XDG_CONFIG_HOME (~/.config)       26 application data
//   XDG_DATA_HOME (~/.local/share)    28 local application data; 20 fonts ("fonts"),
//                                     2/11/22/23 programs and start menu ("applications"),
//                                     36 Windows ("zvek/windows"), 37/41 system ("zvek/system")
//   ORMLET_COMMON_APPDATA             35 all users' application data (else XDG_DATA_HOME)
//   XDG_CACHE_HOME (~/.cache)         32 internet cache
//   XDG_CONFIG_HOME/autostart         7/24/29/30 start-up
//   HOME                              40 profile; 38/42 program files (~/.local/lib)
//   the user's XDG folders            0/16/25 desktop, 5 documents, 39 pictures,
//   (user-dirs.dirs, else ~/Name)     21/45 templates, 46 common documents (the public folder)
//
// The other numbers (virtual folders such as the printers or the recycle bin, and folders
// this desktop has no counterpart for) are not known: the lookup fails.
namespace plat {

enum Csidl : int32_t {
    kCsidlDesktop = 0,
    kCsidlPrograms = 2,
    kCsidlPersonal = 5,
    kCsidlStartup = 7,
    kCsidlStartMenu = 11,
    kCsidlDesktopDirectory = 16,
    kCsidlFonts = 20,
    kCsidlTemplates = 21,
    kCsidlCommonStartMenu = 22,
    kCsidlCommonPrograms = 23,
    kCsidlCommonStartup = 24,
    kCsidlCommonDesktopDirectory = 25,
    kCsidlAppData = 26,
    kCsidlLocalAppData = 28,
    kCsidlAltStartup = 29,
    kCsidlCommonAltStartup = 30,
    kCsidlInternetCache = 32,
    kCsidlCommonAppData = 35,
    kCsidlWindows = 36,
    kCsidlSystem = 37,
    kCsidlProgramFiles = 38,
    kCsidlMyPictures = 39,
    kCsidlProfile = 40,
    kCsidlSystemX86 = 41,
    kCsidlProgramFilesX86 = 42,
    kCsidlCommonTemplates = 45,
    kCsidlCommonDocuments = 46,
};
// Flags that may be joined to the number.
inline constexpr int32_t kCsidlFlagCreate = 0x8000;     // create the folder when missing
inline constexpr int32_t kCsidlFlagDontVerify = 0x4000; // give the path even when missing
inline constexpr int32_t kCsidlFlagMask = 0xFF00;

// The folder's path without a trailing "/". Null when the number is not known, or when
// the folder is missing and neither flag allows that (or it cannot be created).
PLAT_FILES_EXPORT QString specialFolder(int32_t csidl);

// The path a known number maps to, whether or not it exists; null for an unknown number.
PLAT_FILES_EXPORT QString specialFolderLocation(int32_t csidl);

// Stand-ins for the Windows folder and the system folder: per-user folders of ours,
// "$XDG_DATA_HOME/zvek/windows" and "$XDG_DATA_HOME/zvek/system", created when asked for.
// A bare INI file name lies in the Windows folder. No trailing "/"; null when the folder
// cannot be created.
PLAT_FILES_EXPORT QString windowsFolder();
PLAT_FILES_EXPORT QString systemFolder();

// The XDG base folders as the environment gives them (an empty or relative value counts
// as unset), without a trailing "/".
PLAT_FILES_EXPORT QString homeFolder();
PLAT_FILES_EXPORT QString xdgConfigHome();
PLAT_FILES_EXPORT QString xdgDataHome();
PLAT_FILES_EXPORT QString xdgCacheHome();

} // namespace plat
