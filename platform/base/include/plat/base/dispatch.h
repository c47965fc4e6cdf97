#pragma once
// Late-bound calls: anything that can be called by member name.
#include <QString>
#include <cstdint>
#include <memory>
#include <plat/base/export.h>
#include <vector>

namespace plat {

class Variant;

enum class CallKind : uint8_t { Method = 1, PropertyGet = 2, PropertyLet = 4, PropertySet = 8 };

// Anything callable by member name: in-process components, proxies of out-of-process objects,
// event sinks. Lifetime is reference counted through ObjectRef (std::shared_ptr).
class PLAT_BASE_EXPORT IDispatch {
public:
    virtual ~IDispatch() = default;
    // Calls a member by name (case-insensitive). `args` are in call order (first argument first);
    // an omitted optional argument is Variant::missing(); by-reference arguments are written back
    // into `args`. Failures are thrown as plat::AutoError.
    // A null name is the object's default member (its value, when a value is asked of the object).
    virtual Variant invoke(const QString& name, CallKind kind, std::vector<Variant>& args) = 0;
};

using ObjectRef = std::shared_ptr<IDispatch>;

} // namespace plat
