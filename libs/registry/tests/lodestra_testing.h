/*
 * Gives each registry test a store file of its own: the fixture points the registry at the file in
 * SetUp and clears it in TearDown. PrintTo renders a Variant as its type name and text, and
 * sameValue compares two values through that form. setRaw, getRaw and keyExists each open a key,
 * make one call and close the key before returning.
 */
#pragma once
// Shared pieces of the Lodestra tests: a private registry store per test and a readable form of
// values for failure messages.
#include <plat/base/variant.h>
#include <plat/registry/registry.h>
#include <test_env.h>

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace plat {
// gtest looks up PrintTo by argument-dependent lookup, so it has to sit in namespace plat next to
// Variant. Objects print as "<object>", and a toString that throws prints "?", so a failure
// message is still produced for values that cannot convert.
inline void PrintTo(const Variant& v, std::ostream* os) {
    QString text;
    try {
        text = v.isObject() ? QStringLiteral("<object>") : v.toString();
    } catch (...) {
        text = QStringLiteral("?");
    }
    *os << v.typeName().toStdString() << "(" << text.toStdString() << ")";
}
} // namespace plat

namespace lodestra_testing {

// Each test works on a registry store file of its own.
class FreshRegistry : public ::testing::Test {
protected:
    void SetUp() override {
        plat::reg::useStore(testenv::freshDir(QStringLiteral("registry")) + QStringLiteral("/store.db"));
    }
    void TearDown() override { plat::reg::useStore(QString()); }
};

// The same type and the same value.
inline ::testing::AssertionResult sameValue(const plat::Variant& actual, const plat::Variant& expected) {
    std::ostringstream a, e;
    plat::PrintTo(actual, &a);
    plat::PrintTo(expected, &e);
    // The comparison uses the printed form, so two objects of the same type both print as
    // "<object>" and count as equal.
    if (actual.varType() == expected.varType() && a.str() == e.str()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << a.str() << ", expected " << e.str();
}

// A value as the byte functions keep it.
struct Stored {
    // A default Stored describes a value that is absent: not found, no type, no bytes.
    plat::reg::LONG result = plat::reg::ERROR_FILE_NOT_FOUND;
    plat::reg::DWORD type = plat::reg::REG_NONE;
    QByteArray data;
};

// RegCreateKeyEx makes any missing part of the path. The result is true only if both the create
// and the write succeed, and a failed create returns before there is a key to close.
inline bool setRaw(plat::reg::HKEY root, const QString& path, const QString& name, plat::reg::DWORD type,
                   const QByteArray& data) {
    using namespace plat::reg;
    HKEY key = 0;
    if (RegCreateKeyEx(root, path, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return false;
    const LONG rc =
        RegSetValueEx(key, name, 0, type, reinterpret_cast<const uint8_t*>(data.constData()), DWORD(data.size()));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

// The value is read in two passes: the first query passes no buffer and learns the size, and the
// second fills a buffer of exactly that size. For a 4-byte value, size becomes 4, data becomes
// four zero bytes, and the second call then overwrites them. result holds the first failing step,
// and data stays empty when the open or the size query fails.
inline Stored getRaw(plat::reg::HKEY root, const QString& path, const QString& name) {
    using namespace plat::reg;
    Stored s;
    HKEY key = 0;
    s.result = RegOpenKeyEx(root, path, 0, KEY_READ, &key);
    if (s.result != ERROR_SUCCESS) return s;
    DWORD size = 0;
    s.result = RegQueryValueEx(key, name, &s.type, nullptr, &size);
    if (s.result == ERROR_SUCCESS) {
        s.data = QByteArray(qsizetype(size), '\0');
        s.result = RegQueryValueEx(key, name, &s.type, reinterpret_cast<uint8_t*>(s.data.data()), &size);
    }
    RegCloseKey(key);
    return s;
}

// The key is only opened for reading, so checking never creates it, unlike setRaw.
inline bool keyExists(plat::reg::HKEY root, const QString& path) {
    using namespace plat::reg;
    HKEY key = 0;
    if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

} // namespace lodestra_testing
