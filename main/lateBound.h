#pragma once
// Late-bound calls on the objects the program creates by ProgID; an object that is not there
// fails as object required.
#include <plat/base/dispatch.h>
#include <plat/base/error.h>
#include <plat/base/variant.h>

#include <QString>
#include <vector>

inline plat::Variant lateCall(const plat::ObjectRef& obj, const char* name, std::vector<plat::Variant> args,
                              plat::CallKind kind = plat::CallKind::Method) {
    if (!obj) plat::raise(plat::err::ObjectRequired);
    return obj->invoke(QString::fromLatin1(name), kind, args);
}
inline void latePut(const plat::ObjectRef& obj, const char* name, plat::Variant value) {
    lateCall(obj, name, {std::move(value)}, plat::CallKind::PropertyLet);
}
// An object assigned by reference (Set).
inline void latePutRef(const plat::ObjectRef& obj, const char* name, plat::Variant value) {
    lateCall(obj, name, {std::move(value)}, plat::CallKind::PropertySet);
}
inline plat::Variant lateGet(const plat::ObjectRef& obj, const char* name) {
    return lateCall(obj, name, {}, plat::CallKind::PropertyGet);
}
