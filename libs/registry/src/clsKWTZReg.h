/*
 * Declares the registry class, reachable early bound through its interface and late bound through
 * its dispatch table. Reads and writes address one named value under a root key and a key path.
 * The path comes either from a per-call section joined to the SectionKeyAsGlobal base or, in the
 * CUADR forms, from an application object's identity. The value is read or written as the type
 * code the caller names.
 */
#pragma once
#include <Lodestra/clsKWTZReg.h>
#include <plat/com/dispatch_table.h>

namespace Lodestra {

class clsKWTZReg final : public plat::com::Dispatch<clsKWTZReg, _clsKWTZReg> {
public:
    QString SectionKeyAsGlobal() override;
    void setSectionKeyAsGlobal(const QString& value) override;
    // The tests show how the path is built. An empty S_KEY_SEC gives the base, and one starting
    // with a backslash is appended to it, so Software\A and \B give Software\A\B. Any other path
    // stands alone.
    plat::Variant GetValueEx(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME, const plat::Variant& sRetDefault,
                             const QString& S_KEY_SEC, MACHINE_HKEYS lg_HKEYMACHINE) override;
    // lhKey is a key the caller already opened; the class reads through it and leaves it open.
    plat::Variant QueryValueEx(REGTYPE_SZORDWORD reglType, int32_t lhKey, const QString& S_SECKEY_NAME,
                               const plat::Variant& sRetDefault) override;
    void SaveValueEx(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME, const plat::Variant& SZorDW_VAL,
                     const QString& S_KEY_SEC, MACHINE_HKEYS lg_HKEYMACHINE) override;
    plat::Variant GetValueCUADR(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME,
                                const plat::Variant& sRetDefault, const plat::ObjectRef& APPOBJECT_SECTS,
                                MACHINE_HKEYS lg_HKMACHINE) override;
    void SaveValueCUADR(REGTYPE_SZORDWORD reglType, const QString& S_SECKEY_NAME, const plat::Variant& SZorDW_VAL,
                        const plat::ObjectRef& APPOBJECT_SECTS, MACHINE_HKEYS lg_HKMACHINE) override;
    plat::Variant DeleteKeySection(MACHINE_HKEYS lg_HKEYMACHINE, const QString& S_SECKEY_NAME) override;

    // For the library's other classes: whether the key opens under the root (the empty path
    // opens the root itself).
    bool KeyExists(MACHINE_HKEYS root, const QString& keyPath);

    static const plat::com::DispatchTable<clsKWTZReg>& dispatchTable();

private:
    // Late-bound forms that accept any value as the application object.
    plat::Variant getValueCUADRByName(REGTYPE_SZORDWORD reglType, const QString& name, const plat::Variant& def,
                                      const plat::Variant& app, MACHINE_HKEYS root);
    void saveValueCUADRByName(REGTYPE_SZORDWORD reglType, const QString& name, const plat::Variant& value,
                              const plat::Variant& app, MACHINE_HKEYS root);

    QString keyPathFor(const QString& S_KEY_SEC) const;
    plat::Variant readAt(REGTYPE_SZORDWORD reglType, MACHINE_HKEYS root, const QString& keyPath, const QString& name,
                         const plat::Variant& def);
    void writeAt(REGTYPE_SZORDWORD reglType, MACHINE_HKEYS root, const QString& keyPath, const QString& name,
                 const plat::Variant& value);

    QString baseKey_;
};

} // namespace Lodestra
