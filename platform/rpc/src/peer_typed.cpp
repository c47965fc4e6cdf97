// Calls through an exported object's typed interface and its D-Bus properties: each comes down
// to a call by name, as Invoke makes it.
#include "errors.h"
#include "peer.h"
#include "typed_interface.h"

#include <QDBusArgument>
#include <QDBusMetaType>

namespace plat::rpc::detail {
namespace {

// Only objects that describe themselves through com::IDescribed have a typed interface; for any
// other export the result is empty, so typed calls and property calls to it are answered as
// unknown.
std::optional<TypedInterface> interfaceOf(const ObjectRef& obj) {
    auto described = std::dynamic_pointer_cast<com::IDescribed>(obj);
    if (!described) return std::nullopt;
    return typedInterface(described->describe());
}

// A received D-Bus variant that holds a tagged value.
std::optional<WireValue> taggedIn(const QVariant& v) {
    // Only a variant that carries a structure arrives as a QDBusArgument; a plain basic value such
    // as a string is refused here rather than converted.
    if (v.metaType() != QMetaType::fromType<QDBusArgument>()) return std::nullopt;
    const QDBusArgument arg = v.value<QDBusArgument>();
    // The signature check keeps qdbus_cast from reading anything but a single (qv) structure; for
    // example, an (sv) structure gives nullopt.
    if (arg.currentSignature() != QLatin1String("(qv)")) return std::nullopt;
    return qdbus_cast<WireValue>(arg);
}

} // namespace

// Finds the member by the message's member name and checks the arguments. It then runs the call by
// name inside answerCall, whose result is sent as the reply.
void Peer::handleTyped(const QDBusMessage& msg, const Export& e) {
    const auto t = interfaceOf(e.object);
    const TypedMethod* m = t ? t->method(msg.member()) : nullptr;
    if (!m) {
        reply(msg, busErrorReply(msg, QDBusError::UnknownMethod, QStringLiteral("No method %1").arg(msg.member())));
        return;
    }
    const QList<QVariant> in = msg.arguments();
    // Fewer arguments than parameters are allowed, but each must be a tagged value. A method with
    // 3 parameters accepts "", "(qv)", "(qv)(qv)" or "(qv)(qv)(qv)"; 4 arguments, or a plain "s",
    // are refused.
    if (in.size() > qsizetype(m->params.size()) || msg.signature() != QStringLiteral("(qv)").repeated(in.size())) {
        reply(msg,
              busErrorReply(msg, QDBusError::InvalidArgs,
                            QStringLiteral("%1 takes up to %2 tagged values (qv)").arg(m->name).arg(m->params.size())));
        return;
    }
    reply(msg, answerCall(msg, [&] {
              std::vector<Variant> args;
              for (const QVariant& v : in) args.push_back(fromWire(qdbus_cast<WireValue>(v), this));
              const Variant result = e.object->invoke(m->name, m->kind, args);
              // The reply starts with the result, followed by one value for each by-reference
              // parameter in declaration order. For parameters (a, byRef b, byRef c) called with a
              // and b, the reply is: the result, b as it is after the call, and an empty Variant
              // for c.
              QVariantList out{QVariant::fromValue(toWire(result, this))};
              for (size_t i = 0; i < m->params.size(); ++i)
                  if (m->params[i].byRef)
                      out << QVariant::fromValue(toWire(i < args.size() ? args[i] : Variant(), this));
              return msg.createReply(out);
          }));
}

void Peer::handleProperties(const QDBusMessage& msg, const Export& e) {
    const QString member = msg.member();
    const QList<QVariant> in = msg.arguments();
    // The three Properties methods are told apart by member name, and each must carry exactly the
    // signature paired with it here; any other member is an unknown method.
    const char* want = member == QLatin1String("Get")      ? "ss"
                       : member == QLatin1String("Set")    ? "ssv"
                       : member == QLatin1String("GetAll") ? "s"
                                                           : nullptr;
    if (!want) {
        reply(msg, busErrorReply(msg, QDBusError::UnknownMethod, QStringLiteral("No method %1").arg(member)));
        return;
    }
    if (msg.signature() != QLatin1String(want)) {
        reply(msg, busErrorReply(msg, QDBusError::InvalidArgs,
                                 QStringLiteral("%1 takes (%2)").arg(member, QLatin1String(want))));
        return;
    }
    const auto t = interfaceOf(e.object);
    // Properties are answered only under the interface name given with nameInterface. An export
    // that was never named, or a request for another interface name, gets UnknownInterface.
    if (!t || e.interfaceName.isEmpty() || in.at(0).toString() != e.interfaceName) {
        reply(msg, busErrorReply(msg, QDBusError::UnknownInterface,
                                 QStringLiteral("No interface %1 here").arg(in.at(0).toString())));
        return;
    }
    reply(msg, answerCall(msg, [&] {
              if (member == QLatin1String("GetAll")) {
                  QVariantMap all;
                  // GetAll reads each readable property with a PropertyGet call. A property whose
                  // getter raises AutoError is left out of the map, so one failing getter does not
                  // fail the whole call.
                  for (const TypedProperty& p : t->properties) {
                      if (!p.readable) continue;
                      std::vector<Variant> none;
                      try {
                          all.insert(p.name, QVariant::fromValue(
                                                 toWire(e.object->invoke(p.name, CallKind::PropertyGet, none), this)));
                      } catch (const AutoError&) {
                          // a property that cannot be read now is left out
                      }
                  }
                  return msg.createReply(QVariant::fromValue(all));
              }
              const QString name = in.at(1).toString();
              const TypedProperty* p = t->property(name);
              if (!p) {
                  return busErrorReply(msg, QDBusError::UnknownProperty, QStringLiteral("No property %1").arg(name));
              }
              if (member == QLatin1String("Get")) {
                  if (!p->readable) {
                      return busErrorReply(msg, "org.freedesktop.DBus.Error.PropertyWriteOnly",
                                           QStringLiteral("%1 cannot be read").arg(name));
                  }
                  std::vector<Variant> none;
                  const Variant v = e.object->invoke(name, CallKind::PropertyGet, none);
                  // Get returns the tagged wire value wrapped in a D-Bus variant, so the reply
                  // carries the signature v.
                  return msg.createReply(QVariant::fromValue(QDBusVariant(QVariant::fromValue(toWire(v, this)))));
              }
              // Set's value arrives as a D-Bus variant, and inside it must be a (qv) tagged value;
              // a plain D-Bus type is refused.
              const auto tagged = taggedIn(in.at(2).value<QDBusVariant>().variant());
              if (!tagged) {
                  return busErrorReply(msg, QDBusError::InvalidArgs,
                                       QStringLiteral("The value must be a tagged value (qv)"));
              }
              std::vector<Variant> args{fromWire(*tagged, this)};
              // An object is assigned with Set where the class has one; other values with Let.
              const bool asSet = p->settable && (args[0].isObject() || !p->writable);
              if (!asSet && !p->writable) {
                  return busErrorReply(msg, QDBusError::PropertyReadOnly, QStringLiteral("%1 is read-only").arg(name));
              }
              e.object->invoke(name, asSet ? CallKind::PropertySet : CallKind::PropertyLet, args);
              return msg.createReply();
          }));
}

} // namespace plat::rpc::detail
