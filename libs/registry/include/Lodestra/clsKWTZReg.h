#pragma once
// Lodestra's registry class: reads, writes and deletes values and keys under one of the
// predefined root keys, by an absolute path, a path below a base key set on the object, or the
// key of an application ("Software\<company>\<program>\<major version>").
#include <Lodestra/enums.h>
#include <plat/base/dispatch.h>
#include <plat/base/variant.h>
#include <plat/com/guid.h>

#include <QString>
#include <cstdint>

namespace Lodestra {

inline constexpr char kProgId_clsKWTZReg[] = "Lodestra.clsKWTZReg";
inline constexpr plat::com::Guid CLSID_clsKWTZReg{"{7CABD058-B489-4DEC-855B-EEE328974A80}"};

// Members in slot order. Arguments that travel by reference are read and never changed, so they
// are plain values here. No member raises an error except GetValueCUADR and SaveValueCUADR
// (no application object, or one that lacks the properties they read).
class _clsKWTZReg : public plat::IDispatch {
public:
    // The base key that relative paths (empty, or starting with "\") are taken under.
    virtual QString SectionKeyAsGlobal() = 0;
    virtual void setSectionKeyAsGlobal(const QString& value) = 0;

    // The value named S_SECKEY_NAME (empty: the key's default value) of the key S_KEY_SEC,
    // read as the type asked for: text for REG_SZ and REG_BINARY (one character per byte, cut
    // before the first zero byte), a 32-bit integer for REG_DWORD. A stored text that reads as
    // a number serves REG_DWORD and a stored number serves REG_SZ; anything else, or a missing
    // value, gives sRetDefault converted to that type (Empty when it does not convert). A key
    // that cannot be opened gives sRetDefault unchanged.
    virtual plat::Variant GetValueEx(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME,
                                     const plat::Variant& sRetDefault, const QString& S_KEY_SEC = QString(),
                                     MACHINE_HKEYS lg_HKEYMACHINE = HKEY_CURRENT_USER) = 0;
    // The same on a key handle the caller opened (and still owns) through the registry store of
    // its own module; a handle of 0 gives sRetDefault unchanged.
    virtual plat::Variant QueryValueEx(REGTYPE_SZORDWORD reglType, int32_t lhKey, const QString& S_SECKEY_NAME,
                                       const plat::Variant& sRetDefault) = 0;
    // Creates the key with every missing level and writes the value: REG_SZ as text,
    // REG_DWORD as a 32-bit integer, REG_BINARY one byte per character. A value that does not
    // convert is not written.
    virtual void SaveValueEx(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME, const plat::Variant& SZorDW_VAL,
                             const QString& S_KEY_SEC = QString(),
                             MACHINE_HKEYS lg_HKEYMACHINE = HKEY_CURRENT_USER) = 0;
    // The same under the application key of APPOBJECT_SECTS, read late bound from its
    // properties CompanyName, EXEName and Major. No object raises -2147220003.
    virtual plat::Variant GetValueCUADR(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME,
                                        const plat::Variant& sRetDefault, const plat::ObjectRef& APPOBJECT_SECTS,
                                        MACHINE_HKEYS lg_HKMACHINE = HKEY_CURRENT_USER) = 0;
    virtual void SaveValueCUADR(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME,
                                const plat::Variant& SZorDW_VAL, const plat::ObjectRef& APPOBJECT_SECTS,
                                MACHINE_HKEYS lg_HKMACHINE = HKEY_CURRENT_USER) = 0;
    // Deletes the one key S_SECKEY_NAME (an absolute path; the base key plays no part) with its
    // values, unless it has subkeys. Always answers Empty.
    virtual plat::Variant DeleteKeySection(MACHINE_HKEYS lg_HKEYMACHINE = HKEY_CURRENT_USER,
                                           const QString& S_SECKEY_NAME = QString()) = 0;
};

// The error GetValueCUADR and SaveValueCUADR raise without an application object.
inline constexpr int32_t kErrAppObjectRequired = static_cast<int32_t>(0x800405DDu); // -2147220003

} // namespace Lodestra
