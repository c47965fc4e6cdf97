#pragma once
// The typed text form of values that comcall reads and prints:
//   empty  null  missing  nothing  i2:5  i4:70000  ui1:7  r4:1.5  r8:1.5  cy:1.5  b:True
//   s:"text" (or s:text)  date:2024-05-01T12:30:00  err:5  obj:ProgID
#include <plat/base/variant.h>

#include <QString>
#include <functional>
#include <optional>

namespace comcall {

// Null when the text is not a typed value; `makeObject` creates the object of "obj:ProgID".
// A text without a type prefix is a string.
std::optional<plat::Variant> parseTyped(const QString& text,
                                        const std::function<plat::ObjectRef(const QString&)>& makeObject);
QString printTyped(const plat::Variant& v);

} // namespace comcall
