#pragma once
// Introspection data of the runtime's objects, so that D-Bus tools can list what they offer.
#include <plat/base/dispatch.h>

#include <QString>
#include <QStringList>

namespace plat::rpc::detail {

// An exported object: the dispatch interface, the standard ones, and the typed interface of its
// class when it has a name for it and the class describes itself.
QString objectIntrospection(const ObjectRef& obj, const QString& interfaceName);
// A node that only holds other nodes.
QString nodeIntrospection(const QStringList& children);
// The root node of a program: the spawner interface, and the factory when it serves one.
QString rootIntrospection(bool withFactory);

} // namespace plat::rpc::detail
