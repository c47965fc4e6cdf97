/*
 * Table tests of the registry functions, each on a new store file chosen with useStore.
 * RegistryTable::run takes Step rows in order: it turns each handle name into a predefined root or
 * a handle that an earlier step saved under its `as` name, makes one registry call, checks any
 * data read back, and compares the return code with `expect`. Later rows rely on handles saved by
 * earlier ones, so the order of rows matters. The plain tests cover code-page text, text readers
 * stopping at the first NUL, and the store path taken from the environment.
 */
#include <plat/registry/registry.h>

#include "test_env.h"

#include <QStringList>
#include <cstring>
#include <gtest/gtest.h>
#include <map>

using namespace plat::reg;

namespace {

// One registry call and what it must answer. `data` is the text written or expected
// (values as text in the code page; key and value lists joined by "|").
enum class Op {
    Open,
    OpenRead,
    Create,
    Close,
    SetSz,
    SetDword,
    Query,
    QueryDword,
    // Passes no buffer, so only the size needed comes back and is compared with `data` as a
    // number.
    QuerySize,
    // Reads into a two-byte buffer, so a longer value cannot fit; the size that comes back is
    // checked as the number of bytes needed.
    QuerySmall,
    DeleteValue,
    DeleteKey,
    DeleteTree,
    EnumKeys,
    EnumValues
};

struct Step {
    Op op;
    const char* handle; // "HKCU", "HKLM", "HKCR", "HKU", or a name given to an opened key
    const char* sub;    // subkey (open, create, delete key) or value name
    // nullptr counts as empty text.
    const char* data;
    // Compared after every row; for the enumerations, reaching the end of the list counts as
    // ERROR_SUCCESS.
    LONG expect;
    // Saved even when the call fails, and then holds 0, because `out` is only set by a successful
    // call.
    const char* as = nullptr; // name for the handle an open or create gives
};

class RegistryTable : public ::testing::Test {
protected:
    // A new folder per test keeps each test's keys out of the others.
    void SetUp() override { useStore(testenv::freshDir("reg") + "/registry.db"); }

    // Root names are checked before saved names. An unknown name gives 0xBAD, which the "nothing"
    // row expects to be refused with ERROR_INVALID_HANDLE.
    HKEY handle(const char* name) {
        static const std::map<std::string, HKEY> roots{{"HKCR", HKEY_CLASSES_ROOT},
                                                       {"HKCU", HKEY_CURRENT_USER},
                                                       {"HKLM", HKEY_LOCAL_MACHINE},
                                                       {"HKU", HKEY_USERS}};
        if (auto it = roots.find(name); it != roots.end()) return it->second;
        // A closed handle stays in named_, so later rows can check that it is refused after
        // RegCloseKey.
        if (auto it = named_.find(name); it != named_.end()) return it->second;
        return 0xBADu;
    }

    void run(const std::vector<Step>& steps) {
        int n = 0;
        for (const Step& s : steps) {
            ++n;
            // Failures are labelled with the 1-based row number and the row's handle and subkey.
            SCOPED_TRACE(testing::Message() << "step " << n << " (" << s.handle << ", " << s.sub << ")");
            const HKEY h = handle(s.handle);
            const QString sub = QString::fromUtf8(s.sub);
            const QByteArray data = QByteArray(s.data ? s.data : "");
            HKEY out = 0;
            LONG rc = -1;
            switch (s.op) {
            case Op::Open: rc = RegOpenKeyEx(h, sub, 0, KEY_ALL_ACCESS, &out); break;
            case Op::OpenRead: rc = RegOpenKeyEx(h, sub, 0, KEY_READ, &out); break;
            case Op::Create: rc = RegCreateKeyEx(h, sub, 0, KEY_ALL_ACCESS, &out); break;
            case Op::Close: rc = RegCloseKey(h); break;
            case Op::SetSz: {
                // The terminating NUL is written and counted, so "abc" is stored as 4 bytes;
                // QuerySize expects that 4.
                const QByteArray z = data + '\0';
                rc = RegSetValueEx(h, sub, 0, REG_SZ, reinterpret_cast<const uint8_t*>(z.constData()), DWORD(z.size()));
                break;
            }
            case Op::SetDword: {
                const DWORD v = data.toUInt();
                // The DWORD's four bytes go in host byte order.
                rc = RegSetValueEx(h, sub, 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&v), 4);
                break;
            }
            case Op::Query: {
                // 300 bytes is the longest text any row may read back.
                uint8_t buf[300];
                DWORD size = sizeof buf, type = 0;
                rc = RegQueryValueEx(h, sub, &type, buf, &size);
                if (rc == ERROR_SUCCESS) {
                    EXPECT_EQ(type, REG_SZ);
                    // The expected bytes carry the NUL too, so the size returned must count it.
                    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), size), data + '\0');
                }
                break;
            }
            case Op::QueryDword: {
                DWORD v = 0, size = 4, type = 0;
                rc = RegQueryValueEx(h, sub, &type, reinterpret_cast<uint8_t*>(&v), &size);
                if (rc == ERROR_SUCCESS) {
                    EXPECT_EQ(type, REG_DWORD);
                    EXPECT_EQ(v, data.toUInt());
                }
                break;
            }
            case Op::QuerySize: {
                DWORD size = 0, type = 0;
                rc = RegQueryValueEx(h, sub, &type, nullptr, &size);
                if (rc == ERROR_SUCCESS) {
                    EXPECT_EQ(size, data.toUInt());
                }
                break;
            }
            case Op::QuerySmall: {
                uint8_t buf[2] = {'x', 'y'};
                DWORD size = sizeof buf;
                // No type pointer is passed. `size` is checked whatever the return code, since on
                // ERROR_MORE_DATA it must hold the size needed.
                rc = RegQueryValueEx(h, sub, nullptr, buf, &size);
                EXPECT_EQ(size, data.toUInt()) << "the size needed";
                break;
            }
            case Op::DeleteValue: rc = RegDeleteValue(h, sub); break;
            case Op::DeleteKey: rc = RegDeleteKey(h, sub); break;
            case Op::DeleteTree: rc = RegDeleteTree(h, sub); break;
            case Op::EnumKeys:
            case Op::EnumValues: {
                QStringList names;
                QString name;
                DWORD i = 0;
                // Indexes 0, 1, 2, … are asked for until a call fails. The default value has an
                // empty name, so it shows up as an empty field, as in "|Text|Number".
                while ((rc = s.op == Op::EnumKeys
                                 ? RegEnumKeyEx(h, i, &name)
                                 : RegEnumValue(h, i, &name, nullptr, nullptr, nullptr)) == ERROR_SUCCESS) {
                    names << name;
                    ++i;
                }
                // Only the end of the list counts as success; any other failure stays in rc and
                // fails the check below.
                if (rc == ERROR_NO_MORE_ITEMS) {
                    EXPECT_EQ(names.join('|'), QString::fromUtf8(data));
                    rc = ERROR_SUCCESS;
                }
                break;
            }
            }
            EXPECT_EQ(rc, s.expect);
            // The handle is saved after the return code is checked, so a row may both test a call
            // and name its result.
            if (s.as) named_[s.as] = out;
        }
    }

    std::map<std::string, HKEY> named_;
};

TEST_F(RegistryTable, KeysAreCaseInsensitiveAndKeepTheirCase) {
    // The trailing backslash in the third row still opens the key. The listings show each key in
    // the case it was created with, not the case it was later asked for.
    run({
        {Op::Open, "HKCU", "Software\\Zvek", nullptr, ERROR_FILE_NOT_FOUND},
        {Op::Create, "HKCU", "Software\\Zvek\\Ormlet", nullptr, ERROR_SUCCESS, "k"},
        {Op::Open, "HKCU", "SOFTWARE\\zvek\\ORMLET\\", nullptr, ERROR_SUCCESS, "k2"},
        {Op::SetSz, "k", "Name", "abc", ERROR_SUCCESS},
        {Op::Query, "k2", "NAME", "abc", ERROR_SUCCESS},
        {Op::Create, "HKCU", "software\\ZVEK\\Second", nullptr, ERROR_SUCCESS},
        {Op::OpenRead, "HKCU", "Software\\zvek", nullptr, ERROR_SUCCESS, "parent"},
        {Op::EnumKeys, "parent", "", "Ormlet|Second", ERROR_SUCCESS},
        {Op::EnumKeys, "HKCU", "", "Software", ERROR_SUCCESS},
    });
}

TEST_F(RegistryTable, ValuesHaveTypesSizesAndADefault) {
    // The value with the empty name is the default; a value set as "Number" reads back as
    // "number".
    run({
        {Op::Create, "HKCU", "A", nullptr, ERROR_SUCCESS, "a"},
        {Op::Query, "a", "", "", ERROR_FILE_NOT_FOUND},
        {Op::SetSz, "a", "", "default text", ERROR_SUCCESS},
        {Op::Query, "a", "", "default text", ERROR_SUCCESS},
        {Op::SetSz, "a", "Text", "abc", ERROR_SUCCESS},
        {Op::QuerySize, "a", "Text", "4", ERROR_SUCCESS}, // the NUL counts
        {Op::QuerySmall, "a", "Text", "4", ERROR_MORE_DATA},
        {Op::SetDword, "a", "Number", "305419896", ERROR_SUCCESS},
        {Op::QueryDword, "a", "number", "305419896", ERROR_SUCCESS},
        {Op::SetSz, "a", "Text", "replaced", ERROR_SUCCESS},
        {Op::EnumValues, "a", "", "|Text|Number", ERROR_SUCCESS}, // first-set order, a replaced value keeps its place
        {Op::DeleteValue, "a", "TEXT", nullptr, ERROR_SUCCESS},
        {Op::DeleteValue, "a", "Text", nullptr, ERROR_FILE_NOT_FOUND},
        {Op::Query, "a", "Text", "", ERROR_FILE_NOT_FOUND},
        {Op::EnumValues, "a", "", "|Number", ERROR_SUCCESS},
    });
}

TEST_F(RegistryTable, DeletingKeys) {
    // Once R is gone, Q is deleted through a lowercase path. The write and read on "r" show that a
    // handle stays valid, answering ERROR_KEY_DELETED, after its key is removed.
    run({
        {Op::Create, "HKCU", "P\\Q\\R", nullptr, ERROR_SUCCESS, "r"},
        {Op::DeleteKey, "HKCU", "P\\Q", nullptr, ERROR_ACCESS_DENIED}, // still has a subkey
        {Op::DeleteKey, "HKCU", "P\\Q\\R", nullptr, ERROR_SUCCESS},
        {Op::DeleteKey, "HKCU", "P\\Q\\R", nullptr, ERROR_FILE_NOT_FOUND},
        {Op::SetSz, "r", "x", "y", ERROR_KEY_DELETED}, // the open handle outlived its key
        {Op::Query, "r", "x", "y", ERROR_KEY_DELETED},
        {Op::DeleteKey, "HKCU", "p\\q", nullptr, ERROR_SUCCESS},
        {Op::Create, "HKCU", "T\\U\\V", nullptr, ERROR_SUCCESS, "v"},
        {Op::SetSz, "v", "x", "y", ERROR_SUCCESS},
        {Op::DeleteTree, "HKCU", "T", nullptr, ERROR_SUCCESS},
        {Op::Open, "HKCU", "T", nullptr, ERROR_FILE_NOT_FOUND},
        {Op::DeleteKey, "HKCU", "", nullptr, ERROR_ACCESS_DENIED}, // a hive root stays
        {Op::EnumKeys, "HKCU", "", "P", ERROR_SUCCESS},
    });
}

TEST_F(RegistryTable, HandlesAndAccessRights) {
    // The last two rows show that a leading backslash and an empty level between two backslashes
    // are both refused with ERROR_BAD_PATHNAME.
    run({
        {Op::Create, "HKCU", "K", nullptr, ERROR_SUCCESS, "k"},
        {Op::OpenRead, "HKCU", "K", nullptr, ERROR_SUCCESS, "ro"},
        {Op::SetSz, "ro", "v", "x", ERROR_ACCESS_DENIED},
        {Op::DeleteValue, "ro", "v", nullptr, ERROR_ACCESS_DENIED},
        {Op::Create, "ro", "Sub", nullptr, ERROR_ACCESS_DENIED},
        {Op::Create, "k", "Sub", nullptr, ERROR_SUCCESS},
        {Op::Open, "ro", "sub", nullptr, ERROR_SUCCESS}, // an existing key opens through any handle
        {Op::Close, "ro", nullptr, nullptr, ERROR_SUCCESS},
        {Op::Close, "ro", nullptr, nullptr, ERROR_INVALID_HANDLE},
        {Op::Query, "ro", "v", "", ERROR_INVALID_HANDLE},
        {Op::Open, "nothing", "", nullptr, ERROR_INVALID_HANDLE},
        {Op::Close, "HKLM", nullptr, nullptr, ERROR_SUCCESS}, // predefined roots never close
        {Op::Open, "HKCU", "\\K", nullptr, ERROR_BAD_PATHNAME},
        {Op::Open, "HKCU", "K\\\\Sub", nullptr, ERROR_BAD_PATHNAME},
    });
}

TEST_F(RegistryTable, ClassesRootMergesUserOverMachine) {
    // Reads through HKCR find the user's classes key first and fall back to the machine's, value
    // by value. Writes and creates go to the user's key. Each delete removes one layer, user
    // before machine.
    run({
        {Op::Create, "HKLM", "Software\\Classes\\.abc", nullptr, ERROR_SUCCESS, "lm"},
        {Op::SetSz, "lm", "", "Machine.Type", ERROR_SUCCESS},
        {Op::SetSz, "lm", "Content Type", "text/machine", ERROR_SUCCESS},
        {Op::Create, "HKLM", "Software\\Classes\\Machine.Only", nullptr, ERROR_SUCCESS},
        {Op::Open, "HKCR", ".ABC", nullptr, ERROR_SUCCESS, "cr"},
        {Op::Query, "cr", "", "Machine.Type", ERROR_SUCCESS},
        {Op::SetSz, "cr", "", "User.Type", ERROR_SUCCESS}, // goes to the user's classes
        {Op::Query, "cr", "", "User.Type", ERROR_SUCCESS},
        {Op::Query, "cr", "Content Type", "text/machine", ERROR_SUCCESS}, // still seen from the machine's key
        {Op::Query, "lm", "", "Machine.Type", ERROR_SUCCESS},
        {Op::Open, "HKCU", "Software\\Classes\\.abc", nullptr, ERROR_SUCCESS, "cu"},
        {Op::Query, "cu", "", "User.Type", ERROR_SUCCESS},
        {Op::Create, "HKCR", "User.Only\\CLSID", nullptr, ERROR_SUCCESS},
        {Op::Open, "HKCU", "Software\\Classes\\User.Only\\CLSID", nullptr, ERROR_SUCCESS},
        {Op::Open, "HKLM", "Software\\Classes\\User.Only", nullptr, ERROR_FILE_NOT_FOUND},
        {Op::EnumKeys, "HKCR", "", ".abc|Machine.Only|User.Only", ERROR_SUCCESS},
        {Op::DeleteKey, "HKCR", ".abc", nullptr, ERROR_SUCCESS}, // the user's key goes first
        {Op::Query, "cr", "", "Machine.Type", ERROR_SUCCESS},
        {Op::DeleteKey, "HKCR", ".abc", nullptr, ERROR_SUCCESS},
        {Op::Open, "HKCR", ".abc", nullptr, ERROR_FILE_NOT_FOUND},
    });
}

TEST(Registry, TextOfTheByteFunctionsIsInTheCodePage) {
    useStore(testenv::freshDir("reg") + "/registry.db");
    // "€ é" in Windows-1252: 0x80 0x20 0xE9.
    const uint8_t ansi[] = {0x80, 0x20, 0xE9, 0x00};
    // The seed value creates key T, so the RegOpenKeyEx below finds it.
    ASSERT_EQ(setText(HKEY_CURRENT_USER, "T", "seed", "x"), ERROR_SUCCESS);
    HKEY k;
    ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "T", 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    // The size passed counts the NUL byte, 4 bytes in all.
    ASSERT_EQ(RegSetValueEx(k, "Ansi", 0, REG_SZ, ansi, sizeof ansi), ERROR_SUCCESS);
    EXPECT_EQ(getText(HKEY_CURRENT_USER, "T", "Ansi"), QString::fromUtf8("€ é"));
    // Text with characters outside the code page keeps them for text readers ...
    ASSERT_EQ(setText(HKEY_CURRENT_USER, "T", "Path", QString::fromUtf8("/home/Łukasz/lib.so")), ERROR_SUCCESS);
    EXPECT_EQ(getText(HKEY_CURRENT_USER, "T", "path"), QString::fromUtf8("/home/Łukasz/lib.so"));
    // ... and the byte functions see one byte per character, "?" where the code page has none.
    uint8_t buf[64];
    DWORD size = sizeof buf, type = 0;
    ASSERT_EQ(RegQueryValueEx(k, "Path", &type, buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    // 19 characters plus the NUL make 20 bytes; the character outside the code page comes back as
    // "?".
    EXPECT_EQ(QByteArray(reinterpret_cast<char*>(buf), size), QByteArray("/home/?ukasz/lib.so", 20));
    RegCloseKey(k);
}

TEST(Registry, TextReadersStopAtTheFirstNul) {
    useStore(testenv::freshDir("reg") + "/registry.db");
    HKEY k;
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "M", 0, KEY_ALL_ACCESS, &k), ERROR_SUCCESS);
    // The literal adds its own NUL after the last one, so sizeof gives 14 bytes: two terminated
    // strings and the list's closing NUL.
    const char multi[] = "first\0second\0";
    ASSERT_EQ(RegSetValueEx(k, "List", 0, REG_MULTI_SZ, reinterpret_cast<const uint8_t*>(multi), sizeof multi),
              ERROR_SUCCESS);
    EXPECT_EQ(getText(k, "", "List"), "first");
    const DWORD n = 7;
    ASSERT_EQ(RegSetValueEx(k, "Num", 0, REG_DWORD, reinterpret_cast<const uint8_t*>(&n), 4), ERROR_SUCCESS);
    LONG rc = 0;
    // A DWORD is not text, so getText gives a null string and ERROR_FILE_NOT_FOUND, as it does for
    // a missing key.
    EXPECT_TRUE(getText(k, "", "Num", &rc).isNull());
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    EXPECT_TRUE(getText(k, "Missing", "", &rc).isNull());
    EXPECT_EQ(rc, ERROR_FILE_NOT_FOUND);
    // An empty text value reads back as empty but not null, which sets it apart from a missing
    // value.
    ASSERT_EQ(setText(k, "", "", ""), ERROR_SUCCESS);
    const QString empty = getText(k, "", "");
    EXPECT_FALSE(empty.isNull());
    EXPECT_TRUE(empty.isEmpty());
    RegCloseKey(k);
}

TEST(Registry, StoreFileFollowsTheEnvironment) {
    // The variable's old value is saved first and put back at the end, so later tests see it as
    // before.
    const QByteArray saved = qgetenv("ORMLET_REGISTRY");
    qputenv("ORMLET_REGISTRY", "/some/where/reg.db");
    EXPECT_EQ(storePath(), "/some/where/reg.db");
    qunsetenv("ORMLET_REGISTRY");
    // With no override, the store lives under XDG_CONFIG_HOME in "zvek/registry.db".
    EXPECT_EQ(storePath(), QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")) + "/zvek/registry.db");
    qputenv("ORMLET_REGISTRY", saved);
}

} // namespace
