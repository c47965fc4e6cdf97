/*
 * Sorts a type description's members into D-Bus methods, properties and events, and renders them
 * as introspection XML. typedInterface skips names outside the bus member-name form. It turns
 * parameterless gets and one-argument lets and sets into property access flags, and keeps plain
 * methods and parameterised gets as methods, where the first member of a name wins. Properties
 * that share a name with a method are then dropped. typedIntrospection only reads the result: each
 * argument and property has type (qv), and the events interface is emitted only when there are
 * events.
 */
#include "typed_interface.h"

#include <QRegularExpression>

namespace plat::rpc::detail {
namespace {

bool busMemberName(const QString& name) {
    // The name starts with a letter or underscore, followed by at most 254 letters, digits or
    // underscores, so 2nd or Get-Item is rejected.
    static const QRegularExpression form(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,254}$"));
    return form.match(name).hasMatch();
}

QString arg(const QString& name, const char* direction) {
    return QStringLiteral("      <arg name=\"%1\" type=\"(qv)\" direction=\"%2\"/>\n")
        .arg(name, QLatin1String(direction));
}

} // namespace

// This is a linear search for the exact name and returns the first match or null; the pointer
// points into methods and stays valid only until that vector changes.
const TypedMethod* TypedInterface::method(const QString& name) const {
    for (const TypedMethod& m : methods)
        if (m.name == name) return &m;
    return nullptr;
}

const TypedProperty* TypedInterface::property(const QString& name) const {
    for (const TypedProperty& p : properties)
        if (p.name == name) return &p;
    return nullptr;
}

TypedInterface typedInterface(const com::TypeDescription& d) {
    TypedInterface t;
    // Finds or appends the property of a name, so a get and a let of Caption merge into one entry
    // with readable and writable both set; the reference points into t.properties and is used at
    // once, before a later push_back can move it.
    auto propertyNamed = [&t](const QString& name) -> TypedProperty& {
        for (TypedProperty& p : t.properties)
            if (p.name == name) return p;
        t.properties.push_back(TypedProperty{name});
        return t.properties.back();
    };
    for (const com::MemberInfo& m : d.members) {
        if (!busMemberName(m.name)) continue;
        // A get with parameters is not simple, so it falls through to the method branch:
        // Item(index) becomes a method.
        const bool simpleGet = m.kind == CallKind::PropertyGet && m.params.empty();
        const bool simplePut =
            (m.kind == CallKind::PropertyLet || m.kind == CallKind::PropertySet) && m.params.size() == 1;
        // A property entry is created only by a branch that sets one of its flags. A let or set
        // with other than one parameter matches no branch and is dropped. A second method of the
        // same name is skipped.
        if (simpleGet)
            propertyNamed(m.name).readable = true;
        else if (simplePut && m.kind == CallKind::PropertyLet)
            propertyNamed(m.name).writable = true;
        else if (simplePut)
            propertyNamed(m.name).settable = true;
        else if ((m.kind == CallKind::Method || m.kind == CallKind::PropertyGet) && !t.method(m.name))
            t.methods.push_back(TypedMethod{m.name, m.kind, m.params});
    }
    // A name cannot be both a method and a property of one interface.
    std::erase_if(t.properties, [&t](const TypedProperty& p) { return t.method(p.name) != nullptr; });
    // Events are not checked for duplicate names or against methods; they only need a valid bus
    // name.
    for (const com::MemberInfo& e : d.events)
        if (busMemberName(e.name)) t.events.push_back(e);
    return t;
}

QString typedIntrospection(const QString& name, const TypedInterface& t) {
    QString xml = QStringLiteral("  <interface name=\"%1\">\n").arg(name);
    for (const TypedMethod& m : t.methods) {
        xml += QStringLiteral("    <method name=\"%1\">\n").arg(m.name);
        // Each parameter goes in, then one result comes out, then each by-reference parameter
        // comes out again with its new value: Twice(ref x) lists in x, out result, out x.
        for (const com::Param& p : m.params) xml += arg(p.name, "in");
        xml += arg(QStringLiteral("result"), "out");
        for (const com::Param& p : m.params)
            if (p.byRef) xml += arg(p.name, "out");
        xml += QStringLiteral("    </method>\n");
    }
    for (const TypedProperty& p : t.properties) {
        const bool write = p.writable || p.settable;
        // At least one flag is set, so write-only properties fall to "write" and none is emitted
        // without access.
        const char* access = p.readable && write ? "readwrite" : p.readable ? "read" : "write";
        xml += QStringLiteral("    <property name=\"%1\" type=\"(qv)\" access=\"%2\"/>\n")
                   .arg(p.name, QLatin1String(access));
    }
    xml += QStringLiteral("  </interface>\n");
    // Without events, the whole events interface is left out.
    if (t.events.empty()) return xml;
    // Events reach the sinks connected with Advise as Invoke calls named after them; they are
    // listed here as signals, which is what a reader of the interface looks for.
    xml += QStringLiteral("  <interface name=\"%1.Events\">\n"
                          "    <annotation name=\"org.zvek.Rpc.DeliveredTo\" value=\"sinks connected with "
                          "org.zvek.Rpc.Dispatch.Advise\"/>\n")
               .arg(name);
    for (const com::MemberInfo& e : t.events) {
        xml += QStringLiteral("    <signal name=\"%1\">\n").arg(e.name);
        // Collects the names of the by-reference parameters for one annotation, space-separated,
        // after the signal's args.
        QStringList byRef;
        for (const com::Param& p : e.params) {
            xml += QStringLiteral("      <arg name=\"%1\" type=\"(qv)\"/>\n").arg(p.name);
            if (p.byRef) byRef << p.name;
        }
        // The sink may change these: its Invoke answer lists them.
        if (!byRef.isEmpty())
            xml += QStringLiteral("      <annotation name=\"org.zvek.Rpc.ByReference\" value=\"%1\"/>\n")
                       .arg(byRef.join(QLatin1Char(' ')));
        xml += QStringLiteral("    </signal>\n");
    }
    return xml + QStringLiteral("  </interface>\n");
}

} // namespace plat::rpc::detail
