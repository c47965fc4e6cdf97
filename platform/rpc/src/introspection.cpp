/*
 * Builds the D-Bus introspection XML that tools read from this runtime's objects, by joining fixed
 * Latin-1 fragments between a shared header and a closing node tag. objectIntrospection describes
 * one exported object, nodeIntrospection a path that only lists child nodes, and rootIntrospection
 * a process's root path. The typed interface and the Properties interface appear only for an
 * object that can describe itself and has been given an interface name; every document carries the
 * Introspectable and Peer interfaces.
 */
#include "introspection.h"

#include "typed_interface.h"

namespace plat::rpc::detail {
namespace {

// The document type line that each of the three builders puts first, before the opening node tag.
const char kHeader[] = "<!DOCTYPE node PUBLIC \"-//freedesktop//DTD D-BUS Object Introspection 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/dbus/1.0/introspect.dtd\">\n";

// Introspectable and Peer, added to every document whatever the path describes.
const char kStandard[] =
    "  <interface name=\"org.freedesktop.DBus.Introspectable\">\n"
    "    <method name=\"Introspect\"><arg name=\"xml_data\" type=\"s\" direction=\"out\"/></method>\n"
    "  </interface>\n"
    "  <interface name=\"org.freedesktop.DBus.Peer\">\n"
    "    <method name=\"Ping\"/>\n"
    "    <method name=\"GetMachineId\"><arg name=\"machine_uuid\" type=\"s\" direction=\"out\"/></method>\n"
    "  </interface>\n";

// Added only together with a typed interface, whose properties are read and written through Get,
// Set and GetAll.
const char kProperties[] = "  <interface name=\"org.freedesktop.DBus.Properties\">\n"
                           "    <method name=\"Get\">\n"
                           "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
                           "      <arg name=\"property_name\" type=\"s\" direction=\"in\"/>\n"
                           "      <arg name=\"value\" type=\"v\" direction=\"out\"/>\n"
                           "    </method>\n"
                           "    <method name=\"Set\">\n"
                           "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
                           "      <arg name=\"property_name\" type=\"s\" direction=\"in\"/>\n"
                           "      <arg name=\"value\" type=\"v\" direction=\"in\"/>\n"
                           "    </method>\n"
                           "    <method name=\"GetAll\">\n"
                           "      <arg name=\"interface_name\" type=\"s\" direction=\"in\"/>\n"
                           "      <arg name=\"properties\" type=\"a{sv}\" direction=\"out\"/>\n"
                           "    </method>\n"
                           "  </interface>\n";

// The untyped calls every exported object answers: Invoke takes a name, a kind and (tag, value)
// arguments and answers a result plus the (index, value) pairs of arguments the call wrote;
// Release, Advise and Unadvise manage lifetimes and event sinks.
const char kDispatch[] = "  <interface name=\"org.zvek.Rpc.Dispatch\">\n"
                         "    <method name=\"Invoke\">\n"
                         "      <arg name=\"name\" type=\"s\" direction=\"in\"/>\n"
                         "      <arg name=\"kind\" type=\"q\" direction=\"in\"/>\n"
                         "      <arg name=\"args\" type=\"a(qv)\" direction=\"in\"/>\n"
                         "      <arg name=\"result\" type=\"(qv)\" direction=\"out\"/>\n"
                         "      <arg name=\"written\" type=\"a(u(qv))\" direction=\"out\"/>\n"
                         "    </method>\n"
                         "    <method name=\"Release\"><arg name=\"count\" type=\"u\" direction=\"in\"/></method>\n"
                         "    <method name=\"Advise\">\n"
                         "      <arg name=\"sink\" type=\"o\" direction=\"in\"/>\n"
                         "      <arg name=\"cookie\" type=\"u\" direction=\"out\"/>\n"
                         "    </method>\n"
                         "    <method name=\"Unadvise\"><arg name=\"cookie\" type=\"u\" direction=\"in\"/></method>\n"
                         "  </interface>\n";

// The calls a started server makes on the root path to report back, each quoting the token it was
// started with.
const char kSpawner[] = "  <interface name=\"org.zvek.Rpc.Spawner\">\n"
                        "    <method name=\"Ready\">\n"
                        "      <arg name=\"token\" type=\"s\" direction=\"in\"/>\n"
                        "      <arg name=\"object\" type=\"o\" direction=\"in\"/>\n"
                        "    </method>\n"
                        "    <method name=\"Failed\">\n"
                        "      <arg name=\"token\" type=\"s\" direction=\"in\"/>\n"
                        "      <arg name=\"number\" type=\"i\" direction=\"in\"/>\n"
                        "      <arg name=\"source\" type=\"s\" direction=\"in\"/>\n"
                        "      <arg name=\"description\" type=\"s\" direction=\"in\"/>\n"
                        "    </method>\n"
                        "  </interface>\n";

// Only offered on the root path of a process that has a factory, when rootIntrospection is passed
// true.
const char kFactory[] = "  <interface name=\"org.zvek.Rpc.Factory\">\n"
                        "    <method name=\"CreateObject\">\n"
                        "      <arg name=\"className\" type=\"s\" direction=\"in\"/>\n"
                        "      <arg name=\"busName\" type=\"s\" direction=\"out\"/>\n"
                        "      <arg name=\"object\" type=\"o\" direction=\"out\"/>\n"
                        "    </method>\n"
                        "  </interface>\n";

} // namespace

// Dispatch comes before the standard interfaces; the typed part needs both a self-describing
// object and a non-empty name, so an object without a name gets only dispatch and the standard
// interfaces.
QString objectIntrospection(const ObjectRef& obj, const QString& interfaceName) {
    QString xml =
        QString::fromLatin1(kHeader) + QStringLiteral("<node>\n") + QLatin1String(kDispatch) + QLatin1String(kStandard);
    if (auto described = std::dynamic_pointer_cast<com::IDescribed>(obj); described && !interfaceName.isEmpty())
        xml += QLatin1String(kProperties) + typedIntrospection(interfaceName, typedInterface(described->describe()));
    return xml + QStringLiteral("</node>\n");
}

// Each child is written as a nested node element with its name put into the attribute as it
// stands.
QString nodeIntrospection(const QStringList& children) {
    QString xml = QString::fromLatin1(kHeader) + QStringLiteral("<node>\n") + QLatin1String(kStandard);
    for (const QString& c : children) xml += QStringLiteral("  <node name=\"%1\"/>\n").arg(c);
    return xml + QStringLiteral("</node>\n");
}

// The spawner interface always comes first; the factory follows it only when asked for, and the
// standard interfaces come last.
QString rootIntrospection(bool withFactory) {
    QString xml = QString::fromLatin1(kHeader) + QStringLiteral("<node>\n") + QLatin1String(kSpawner);
    if (withFactory) xml += QLatin1String(kFactory);
    return xml + QLatin1String(kStandard) + QStringLiteral("</node>\n");
}

} // namespace plat::rpc::detail
