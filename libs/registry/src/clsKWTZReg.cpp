/*
 * Implements the registry class over the platform registry calls. Every public read or write turns
 * its arguments into a root, a key path and a value name: keyPathFor builds the path for the
 * base-key forms and applicationKey for the application forms. It then hands them to readAt or
 * writeAt. readAt opens the key, passes the handle to QueryValueEx, where all type conversion
 * happens, and closes it afterwards. The base key affects only GetValueEx and SaveValueEx, and the
 * ByName wrappers let late-bound callers pass the application object as a Variant.
 */
#include "clsKWTZReg.h"

#include "nul_text.h"

#include <plat/base/cp1252.h>
#include <plat/base/error.h>
#include <plat/registry/registry.h>

#include <QByteArray>
#include <optional>

namespace Lodestra {

using namespace plat::reg;
using plat::Variant;

namespace {

// The size of the buffer a text value is read into, its terminating NUL included.
constexpr DWORD kTextBufferSize = 260;

// The enum values are the predefined handle values, so the handle is the value's unsigned 32-bit
// pattern: HKEY_CURRENT_USER (INT32_MIN + 1) gives 0x80000001.
HKEY rootHandle(MACHINE_HKEYS root) { return static_cast<HKEY>(static_cast<uint32_t>(root)); }

// Expandable and multi-string values count as text too. A REG_EXPAND_SZ is returned unexpanded,
// and a REG_MULTI_SZ only up to the end of its first string.
bool isTextType(DWORD type) { return type == plat::reg::REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// Little-endian over the first four bytes: 01 02 00 00 gives 513, and ff ff ff ff gives -1. The
// bytes must hold at least four entries.
int32_t dwordOf(const QByteArray& bytes) {
    uint32_t n = 0;
    for (int i = 3; i >= 0; --i) n = (n << 8) | uint8_t(bytes[i]);
    return static_cast<int32_t>(n);
}

// One query into a buffer of `size` blanks; the buffer keeps its full size.
struct Query {
    // result starts as an error, so an unfilled Query never reads as success. size goes in as the
    // buffer size and comes back as the number of bytes stored.
    LONG result = ERROR_INVALID_HANDLE;
    DWORD type = REG_NONE;
    DWORD size = 0;
    QByteArray buffer;
};

Query query(HKEY key, const QString& name, DWORD size) {
    Query q;
    // The blanks are never trimmed to q.size, so the text decoders cut at the stored NUL. A value
    // longer than the buffer makes the query fail, and it then reads as missing.
    q.buffer = QByteArray(qsizetype(size), ' ');
    q.size = size;
    q.result = RegQueryValueEx(key, name, &q.type, reinterpret_cast<uint8_t*>(q.buffer.data()), &q.size);
    return q;
}

// A stored value read as text or as a number, when it is one of those; raw bytes of another
// type are never taken for either.
std::optional<QString> storedText(const Query& q) {
    if (q.result != ERROR_SUCCESS) return std::nullopt;
    if (isTextType(q.type)) return textBeforeNul(plat::cp1252::decode(q.buffer));
    // A stored DWORD of 42 gives "42". A REG_BINARY value gives nothing, so a REG_SZ read of it
    // falls back to the default.
    if (q.type == plat::reg::REG_DWORD && q.size == 4) return QString::number(dwordOf(q.buffer));
    return std::nullopt;
}

std::optional<int32_t> storedNumber(const Query& q) {
    if (q.result != ERROR_SUCCESS) return std::nullopt;
    if (q.type == plat::reg::REG_DWORD && q.size == 4) return dwordOf(q.buffer);
    if (!isTextType(q.type)) return std::nullopt;
    // A stored text "42" gives 42. Text that does not convert raises AutoError, which is caught
    // here and treated as a missing value.
    try {
        return Variant(textBeforeNul(plat::cp1252::decode(q.buffer))).toLong();
    } catch (const plat::AutoError&) {
        return std::nullopt;
    }
}

// The default as the type asked for; Empty when it does not convert.
Variant defaultAsText(const Variant& def) {
    try {
        return Variant(def.toString());
    } catch (const plat::AutoError&) {
        return Variant();
    }
}

// A default of "7" read as REG_DWORD gives 7; a default of "abc" gives Empty instead of an error.
Variant defaultAsNumber(const Variant& def) {
    try {
        return Variant(def.toLong());
    } catch (const plat::AutoError&) {
        return Variant();
    }
}

// The application key of an object that answers CompanyName, EXEName and Major; errors of the
// property reads pass to the caller.
QString applicationKey(const plat::ObjectRef& app) {
    // Raised before any property is read, so no key is opened.
    if (!app)
        plat::raise(kErrAppObjectRequired, QStringLiteral("Lodestra"),
                    QStringLiteral("App Object Required from calling App, fill type with App Object"));
    auto property = [&](const char* name) {
        std::vector<Variant> none;
        return app->invoke(QString::fromLatin1(name), plat::CallKind::PropertyGet, none);
    };
    // Each property is read late bound with no arguments. CompanyName "Co", EXEName "Prog" and
    // Major 2 give "Software\Co\Prog\2".
    const QString company = property("CompanyName").toString();
    const QString program = property("EXEName").toString();
    const int32_t major = property("Major").toLong();
    return QStringLiteral("Software\\%1\\%2\\%3").arg(company, program, QString::number(major));
}

// A Variant that holds no object becomes a null reference, which applicationKey turns into
// kErrAppObjectRequired.
plat::ObjectRef objectOf(const Variant& v) { return v.isObject() ? v.toObject() : plat::ObjectRef(); }

} // namespace

QString clsKWTZReg::SectionKeyAsGlobal() { return baseKey_; }

void clsKWTZReg::setSectionKeyAsGlobal(const QString& value) { baseKey_ = value; }

// With base key "Software\Co": "" gives "Software\Co", "\Sub" gives "Software\Co\Sub", and
// "Other\Key" is used as it stands.
QString clsKWTZReg::keyPathFor(const QString& S_KEY_SEC) const {
    if (S_KEY_SEC.isEmpty()) return baseKey_;
    if (S_KEY_SEC.startsWith(QLatin1Char('\\'))) return baseKey_ + S_KEY_SEC;
    return S_KEY_SEC;
}

Variant clsKWTZReg::GetValueEx(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME, const Variant& sRetDefault,
                               const QString& S_KEY_SEC, MACHINE_HKEYS lg_HKEYMACHINE) {
    return readAt(reglType, lg_HKEYMACHINE, keyPathFor(S_KEY_SEC), S_SECKEY_NAME, sRetDefault);
}

Variant clsKWTZReg::readAt(REGTYPE_SZORDWORD reglType, MACHINE_HKEYS root, const QString& keyPath, const QString& name,
                           const Variant& def) {
    HKEY key = 0;
    // A key that cannot be opened passes handle 0 on to QueryValueEx. The key is closed only after
    // the result is built.
    if (RegOpenKeyEx(rootHandle(root), keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) key = 0;
    Variant result = QueryValueEx(reglType, static_cast<int32_t>(key), name, def);
    if (key) RegCloseKey(key);
    return result;
}

Variant clsKWTZReg::QueryValueEx(REGTYPE_SZORDWORD reglType, int32_t lhKey, const QString& S_SECKEY_NAME,
                                 const Variant& sRetDefault) {
    // Here the default comes back as passed, without the conversion a missing value gets.
    if (lhKey == 0) return sRetDefault;
    const HKEY key = static_cast<HKEY>(lhKey);
    switch (reglType) {
    case REG_SZ:
        // Text and number reads share the fixed 260-byte buffer, so either type can serve the
        // other.
        if (auto text = storedText(query(key, S_SECKEY_NAME, kTextBufferSize))) return Variant(*text);
        return defaultAsText(sRetDefault);
    case REG_DWORD:
        if (auto number = storedNumber(query(key, S_SECKEY_NAME, kTextBufferSize))) return Variant(*number);
        return defaultAsNumber(sRetDefault);
    case REG_BINARY: {
        // Ask for the size first, then read exactly that many bytes.
        DWORD type = REG_NONE;
        DWORD size = 0;
        RegQueryValueEx(key, S_SECKEY_NAME, &type, nullptr, &size);
        // A missing value, or one of another type, falls back to the text default. Otherwise the
        // buffer is cut to the bytes returned and then at the first zero byte: 41 42 00 43 gives
        // "AB".
        if (type == plat::reg::REG_BINARY) {
            const Query q = query(key, S_SECKEY_NAME, size);
            if (q.result == ERROR_SUCCESS && q.type == plat::reg::REG_BINARY)
                return Variant(textBeforeNul(plat::cp1252::decode(q.buffer.left(qsizetype(q.size)))));
        }
        return defaultAsText(sRetDefault);
    }
    }
    // Reached only for a type code other than the three named ones (any 32-bit number may arrive);
    // the default is returned unconverted.
    return sRetDefault;
}

void clsKWTZReg::SaveValueEx(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME, const Variant& SZorDW_VAL,
                             const QString& S_KEY_SEC, MACHINE_HKEYS lg_HKEYMACHINE) {
    writeAt(reglType, lg_HKEYMACHINE, keyPathFor(S_KEY_SEC), S_SECKEY_NAME, SZorDW_VAL);
}

void clsKWTZReg::writeAt(REGTYPE_SZORDWORD reglType, MACHINE_HKEYS root, const QString& keyPath, const QString& name,
                         const Variant& value) {
    HKEY key = 0;
    // A key that cannot be created or opened is skipped without any error reaching the caller.
    if (RegCreateKeyEx(rootHandle(root), keyPath, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return;
    QByteArray data;
    DWORD type = REG_NONE;
    try {
        switch (reglType) {
        case REG_SZ:
            data = plat::cp1252::encode(value.toString());
            // The terminating NUL is stored with the text; the REG_BINARY case below adds none.
            data.append('\0');
            type = plat::reg::REG_SZ;
            break;
        case REG_DWORD: {
            // The mirror of dwordOf: -1 is stored as ff ff ff ff.
            const auto n = static_cast<uint32_t>(value.toLong());
            for (int i = 0; i < 4; ++i) data.append(char((n >> (8 * i)) & 0xFF));
            type = plat::reg::REG_DWORD;
            break;
        }
        case REG_BINARY:
            data = plat::cp1252::encode(value.toString());
            type = plat::reg::REG_BINARY;
            break;
        }
    } catch (const plat::AutoError&) {
        // The key created above stays even when no value is written.
        type = REG_NONE; // a value that does not convert is not written
    }
    if (type != REG_NONE)
        RegSetValueEx(key, name, 0, type, reinterpret_cast<const uint8_t*>(data.constData()), DWORD(data.size()));
    RegCloseKey(key);
}

Variant clsKWTZReg::GetValueCUADR(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME, const Variant& sRetDefault,
                                  const plat::ObjectRef& APPOBJECT_SECTS, MACHINE_HKEYS lg_HKMACHINE) {
    // applicationKey runs first and may raise before any key is opened; the base key plays no
    // part.
    return readAt(reglType, lg_HKMACHINE, applicationKey(APPOBJECT_SECTS), S_SECKEY_NAME, sRetDefault);
}

void clsKWTZReg::SaveValueCUADR(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME, const Variant& SZorDW_VAL,
                                const plat::ObjectRef& APPOBJECT_SECTS, MACHINE_HKEYS lg_HKMACHINE) {
    writeAt(reglType, lg_HKMACHINE, applicationKey(APPOBJECT_SECTS), S_SECKEY_NAME, SZorDW_VAL);
}

// Late-bound entry: the application argument arrives as a Variant and is narrowed to an object or
// a null reference.
Variant clsKWTZReg::getValueCUADRByName(REGTYPE_SZORDWORD reglType, const QString& name, const Variant& def,
                                        const Variant& app, MACHINE_HKEYS root) {
    return GetValueCUADR(reglType, name, def, objectOf(app), root);
}

void clsKWTZReg::saveValueCUADRByName(REGTYPE_SZORDWORD reglType, const QString& name, const Variant& value,
                                      const Variant& app, MACHINE_HKEYS root) {
    SaveValueCUADR(reglType, name, value, objectOf(app), root);
}

Variant clsKWTZReg::DeleteKeySection(MACHINE_HKEYS lg_HKEYMACHINE, const QString& S_SECKEY_NAME) {
    // An empty path does nothing. The result of the delete is ignored, so a key that still has
    // subkeys stays without notice.
    if (!S_SECKEY_NAME.isEmpty()) RegDeleteKey(rootHandle(lg_HKEYMACHINE), S_SECKEY_NAME);
    return Variant();
}

bool clsKWTZReg::KeyExists(MACHINE_HKEYS root, const QString& keyPath) {
    HKEY key = 0;
    // Opened with query access only; any failure gives false.
    if (RegOpenKeyEx(rootHandle(root), keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

const plat::com::DispatchTable<clsKWTZReg>& clsKWTZReg::dispatchTable() {
    using plat::com::opt;
    // Built on every call but read only on the first, when the static table is initialized.
    const Variant currentUser{int32_t(HKEY_CURRENT_USER)};
    static const auto table =
        plat::com::DispatchTable<clsKWTZReg>()
            .property("SectionKeyAsGlobal", &clsKWTZReg::SectionKeyAsGlobal, &clsKWTZReg::setSectionKeyAsGlobal)
            .method(
                "GetValueEx", &clsKWTZReg::GetValueEx,
                {"reglType", "S_SECKEY_NAME", "sRetDefault", opt("S_KEY_SEC", ""), opt("lg_HKEYMACHINE", currentUser)})
            .method("QueryValueEx", &clsKWTZReg::QueryValueEx, {"reglType", "lhKey", "S_SECKEY_NAME", "sRetDefault"})
            .method(
                "SaveValueEx", &clsKWTZReg::SaveValueEx,
                {"reglType", "S_SECKEY_NAME", "SZorDW_VAL", opt("S_KEY_SEC", ""), opt("lg_HKEYMACHINE", currentUser)})
            .method("GetValueCUADR", &clsKWTZReg::getValueCUADRByName,
                    {"reglType", "S_SECKEY_NAME", "sRetDefault", "APPOBJECT_SECTS", opt("lg_HKMACHINE", currentUser)})
            .method("SaveValueCUADR", &clsKWTZReg::saveValueCUADRByName,
                    {"reglType", "S_SECKEY_NAME", "SZorDW_VAL", "APPOBJECT_SECTS", opt("lg_HKMACHINE", currentUser)})
            .method("DeleteKeySection", &clsKWTZReg::DeleteKeySection,
                    {opt("lg_HKEYMACHINE", currentUser), opt("S_SECKEY_NAME", "")});
    return table;
}

} // namespace Lodestra
