#pragma once
// The enumerations of the Lodestra type library. Each is a 32-bit value; callers may pass any
// 32-bit number where one is expected, not only a named member.
#include <cstdint>

namespace Lodestra {

// Registry value types, with the Windows type codes.
enum REGTYPE_SZORDWORD : int32_t {
    REG_SZ = 1,
    REG_BINARY = 3,
    REG_DWORD = 4,
};

// The predefined root keys, with the Windows handle values.
enum MACHINE_HKEYS : int32_t {
    HKEY_CLASSES_ROOT = INT32_MIN,      // 0x80000000
    HKEY_CURRENT_USER = INT32_MIN + 1,  // 0x80000001
    HKEY_LOCAL_MACHINE = INT32_MIN + 2, // 0x80000002
    HKEY_USERS = INT32_MIN + 3,         // 0x80000003
};

// Shell special-folder identifiers, with the Windows CSIDL values (none for 12 to 15).
enum C_SIDL_TYPES : int32_t {
    CSIDL_DESKTOP = 0,
    CSIDL_INTERNET = 1,
    CSIDL_PROGRAMS = 2,
    CSIDL_CONTROLS = 3,
    CSIDL_PRINTERS = 4,
    CSIDL_PERSONAL = 5,
    CSIDL_FAVORITES = 6,
    CSIDL_STARTUP = 7,
    CSIDL_RECENT = 8,
    CSIDL_SENDTO = 9,
    CSIDL_BITBUCKET = 10,
    CSIDL_STARTMENU = 11,
    CSIDL_DESKTOPDIRECTORY = 16,
    CSIDL_DRIVES = 17,
    CSIDL_NETWORK = 18,
    CSIDL_NETHOOD = 19,
    CSIDL_FONTS = 20,
    CSIDL_TEMPLATES = 21,
    CSIDL_COMMON_STARTMENU = 22,
    CSIDL_COMMON_PROGRAMS = 23,
    CSIDL_COMMON_STARTUP = 24,
    CSIDL_COMMON_DESKTOPDIRECTORY = 25,
    CSIDL_APPDATA = 26,
    CSIDL_PRINTHOOD = 27,
    CSIDL_LOCAL_APPDATA = 28,
    CSIDL_ALTSTARTUP = 29,
    CSIDL_COMMON_ALTSTARTUP = 30,
    CSIDL_COMMON_FAVORITES = 31,
    CSIDL_INTERNET_CACHE = 32,
    CSIDL_COOKIES = 33,
    CSIDL_HISTORY = 34,
    CSIDL_COMMON_APPDATA = 35,
    CSIDL_WINDOWS = 36,
    CSIDL_SYSTEM = 37,
    CSIDL_PROGRAM_FILES = 38,
    CSIDL_MYPICTURES = 39,
    CSIDL_PROFILE = 40,
    CSIDL_SYSTEMX86 = 41,
    CSIDL_PROGRAM_FILESX86 = 42,
    CSIDL_PROGRAM_FILES_COMMON = 43,
    CSIDL_PROGRAM_FILES_COMMONX86 = 44,
    CSIDL_COMMON_TEMPLATES = 45,
    CSIDL_COMMON_DOCUMENTS = 46,
    CSIDL_COMMON_ADMINTOOLS = 47,
    CSIDL_ADMINTOOLS = 48,
};

} // namespace Lodestra
