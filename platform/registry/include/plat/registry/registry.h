#pragma once
// The registry store: hives, keys and typed values kept in one SQLite file per user
// ($XDG_CONFIG_HOME/zvek/registry.db, or the file ORMLET_REGISTRY names), reached through
// functions that behave like the Windows registry functions, with their result codes.
//
//   using namespace plat::reg;
//   HKEY k;
//   if (RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\zvek\\Ormlet", 0, KEY_ALL_ACCESS, &k) == ERROR_SUCCESS) {
//       setText(k, "", "Last", "value");        // or RegSetValueEx with bytes
//       RegCloseKey(k);
//   }
//
// Key and value names are case-insensitive and keep the case they were created with.
// HKEY_CLASSES_ROOT shows HKCU\Software\Classes over HKLM\Software\Classes; what is written
// through it goes to HKCU\Software\Classes.
// Text data of the byte functions (REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ) is in the system code
// page (Windows-1252), one byte per character, as the ANSI registry functions pass it.
//
// Reading never waits for a writer. A write waits a bounded time for another program's write;
// while that one keeps the store, later writes fail at once. A store file that is read-only
// is read, and writes to it answer ERROR_ACCESS_DENIED. What is wrong with the file itself
// answers ERROR_BADDB or ERROR_REGISTRY_IO_FAILED, and storeError() tells the path and why.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <plat/registry/export.h>

namespace plat::reg {

using HKEY = uint32_t;
using LONG = int32_t;
using DWORD = uint32_t;
using REGSAM = uint32_t;

inline constexpr HKEY HKEY_CLASSES_ROOT = 0x80000000u;
inline constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
inline constexpr HKEY HKEY_LOCAL_MACHINE = 0x80000002u;
inline constexpr HKEY HKEY_USERS = 0x80000003u;

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_BAD_PATHNAME = 161;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_NO_MORE_ITEMS = 259;
inline constexpr LONG ERROR_BADDB = 1009;              // the store file is corrupt, not a store, or newer
inline constexpr LONG ERROR_KEY_DELETED = 1018;        // the key of an open handle was deleted
inline constexpr LONG ERROR_REGISTRY_IO_FAILED = 1016; // the store file cannot be opened, read or written

inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// The registry functions. A subkey path is relative to `key`, its levels separated by "\";
// it may not begin with "\". An empty path names `key` itself.
PLAT_REGISTRY_EXPORT LONG RegOpenKeyEx(HKEY key, const QString& subKey, DWORD options, REGSAM desired, HKEY* result);
PLAT_REGISTRY_EXPORT LONG RegCreateKeyEx(HKEY key, const QString& subKey, DWORD reserved, REGSAM desired, HKEY* result,
                                         DWORD* disposition = nullptr);
PLAT_REGISTRY_EXPORT LONG RegCloseKey(HKEY key);
// Deletes one key with its values; refused (ERROR_ACCESS_DENIED) while it has subkeys.
PLAT_REGISTRY_EXPORT LONG RegDeleteKey(HKEY key, const QString& subKey);
// Deletes the subkey with everything below it (the key itself stays when subKey is empty).
PLAT_REGISTRY_EXPORT LONG RegDeleteTree(HKEY key, const QString& subKey);
PLAT_REGISTRY_EXPORT LONG RegDeleteValue(HKEY key, const QString& valueName);
// Without `data`, tells the size in *size. With a buffer smaller than the value, sets *size
// to the size needed and answers ERROR_MORE_DATA. An empty name is the default value.
PLAT_REGISTRY_EXPORT LONG RegQueryValueEx(HKEY key, const QString& valueName, DWORD* type, uint8_t* data, DWORD* size);
PLAT_REGISTRY_EXPORT LONG RegSetValueEx(HKEY key, const QString& valueName, DWORD reserved, DWORD type,
                                        const uint8_t* data, DWORD size);
// Subkeys in alphabetical order (case-insensitive); ERROR_NO_MORE_ITEMS past the last.
PLAT_REGISTRY_EXPORT LONG RegEnumKeyEx(HKEY key, DWORD index, QString* name);
// Values in the order they were first set; data as RegQueryValueEx gives it.
PLAT_REGISTRY_EXPORT LONG RegEnumValue(HKEY key, DWORD index, QString* name, DWORD* type, uint8_t* data, DWORD* size);

// Text values, for our own code: REG_SZ or REG_EXPAND_SZ with any characters.
PLAT_REGISTRY_EXPORT LONG setText(HKEY key, const QString& subKey, const QString& valueName, const QString& text,
                                  DWORD type = REG_SZ);
// The text before the first NUL; a null QString when the key or value is missing or not text.
PLAT_REGISTRY_EXPORT QString getText(HKEY key, const QString& subKey, const QString& valueName, LONG* result = nullptr);

// The store file in use: ORMLET_REGISTRY, else $XDG_CONFIG_HOME/zvek/registry.db.
PLAT_REGISTRY_EXPORT QString storePath();
// Switches this process to another store file (closing the current one); open handles stay
// valid and refer to the same paths in the new store. An empty path goes back to the default.
PLAT_REGISTRY_EXPORT void useStore(const QString& path);
// What went wrong with the store file the last time it failed (empty when it has not): the
// file's path and what is wrong with it.
PLAT_REGISTRY_EXPORT QString storeError();
// Whether a result code is a failure of the store file itself rather than of the call.
PLAT_REGISTRY_EXPORT bool isStoreFailure(LONG result);
// Checks the whole store file. A damaged one (not readable as a database, or with damaged
// pages) is renamed beside itself to FILE.damaged (FILE.damaged.2, ... when that is taken),
// with its journal, and a new empty store is begun; *keptAs is where it went (empty when
// nothing was moved). ERROR_SUCCESS when the store is usable now; otherwise the failure, with
// storeError() saying why, and a file that is not damaged (of a newer version, of another
// program, locked or unreadable) is left where it is.
PLAT_REGISTRY_EXPORT LONG renewDamagedStore(QString* keptAs);

} // namespace plat::reg
