#pragma once
// A class's members as a typed D-Bus interface: methods (and parameterised property gets) become
// D-Bus methods whose arguments are tagged values, simple properties become D-Bus properties of
// type (qv), and events become signals of "<interface>.Events" (delivered as calls to sinks).
#include <plat/com/dispatch_table.h>

#include <QString>
#include <vector>

namespace plat::rpc::detail {

struct TypedMethod {
    QString name;
    CallKind kind = CallKind::Method;
    std::vector<com::Param> params;
};

struct TypedProperty {
    QString name;
    bool readable = false;
    bool writable = false; // let
    bool settable = false; // set (an object)
};

struct TypedInterface {
    std::vector<TypedMethod> methods;
    std::vector<TypedProperty> properties;
    std::vector<com::MemberInfo> events;

    const TypedMethod* method(const QString& name) const;
    const TypedProperty* property(const QString& name) const;
};

// Members whose names D-Bus cannot carry are left to Invoke.
TypedInterface typedInterface(const com::TypeDescription& d);

// The introspection of the interface `name` and of its events interface.
QString typedIntrospection(const QString& name, const TypedInterface& t);

} // namespace plat::rpc::detail
