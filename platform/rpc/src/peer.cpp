/*
 * Holds one conversation between this process and a single other connection, under a token shared
 * by both sides. Our objects handed to the other side are kept as exports, each under a numbered
 * path below prefix() and holding a count of how often it was handed over, which the other side's
 * Release calls bring down until the export is dropped. Objects received from the other side
 * become RemoteObject proxies, held weakly by path and reused while alive. Outgoing calls are sent
 * to the dispatch interface and wait for an answer; incoming calls come in through handle, which
 * routes them by interface and member. disconnect drops every export at once.
 */
#include "peer.h"

#include "errors.h"
#include "introspection.h"
#include "node.h"
#include "remote_object.h"
#include "waiting.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>

namespace plat::rpc::detail {
namespace {

const QString kDispatchIface = QString::fromLatin1(names::kDispatch);

// Only the four CallKind values pass; any other number is refused before the object is reached.
bool validKind(quint16 k) {
    return k == quint16(CallKind::Method) || k == quint16(CallKind::PropertyGet) ||
           k == quint16(CallKind::PropertyLet) || k == quint16(CallKind::PropertySet);
}

} // namespace

Peer::Peer(QDBusConnection bus, QString remote, QString token, Side side)
    : bus_(std::move(bus)), remote_(std::move(remote)), token_(std::move(token)), side_(side) {}

Peer::~Peer() = default;

QString Peer::prefix() const {
    // The id is appended with no separator: a prefix P and id 7 give the path P7.
    return QStringLiteral("%1/%2/%3").arg(QLatin1String(names::kRootPath), token_, QChar::fromLatin1(char(side_)));
}

bool Peer::ownsPath(const QString& path) const {
    const QString p = prefix();
    // Owned paths are the prefix followed by one or more digits: P12 passes, while P on its own,
    // P1a and P/1 do not.
    if (!path.startsWith(p) || path.size() == p.size()) return false;
    for (qsizetype i = p.size(); i < path.size(); ++i)
        if (!path.at(i).isDigit()) return false;
    return true;
}

const Peer::Export* Peer::findExport(const QString& path) const {
    if (!ownsPath(path)) return nullptr;
    bool ok = false;
    const uint64_t id = path.mid(prefix().size()).toULongLong(&ok);
    // The conversion can still fail after the digit check, for example on a number too large for
    // 64 bits, and such a path finds no export.
    if (!ok) return nullptr;
    auto it = exports_.find(id);
    return it == exports_.end() ? nullptr : &it->second;
}

QDBusObjectPath Peer::exportObject(const ObjectRef& obj) {
    // A proxy of the other side's object goes back as the path it came from.
    if (auto* proxy = dynamic_cast<const RemoteObject*>(obj.get()); proxy && proxy->peer().get() == this)
        return QDBusObjectPath(proxy->path());
    // A zero from the lookup is read as the object not being exported yet.
    uint64_t id = exportIds_.value(obj.get(), 0);
    if (id) {
        // Handing over the same object again keeps its path and adds one to the count, which the
        // other side must match with Release counts.
        ++exports_[id].handedOver;
    } else {
        id = nextId_++;
        // The export holds a strong reference and has no interface name until nameInterface gives
        // it one.
        exports_[id] = Export{obj, 1, QString()};
        exportIds_.insert(obj.get(), id);
    }
    return QDBusObjectPath(prefix() + QString::number(id));
}

ObjectRef Peer::importObject(const QDBusObjectPath& path) {
    const QString p = path.path();
    // Our own exports coming back resolve to the original object rather than to a proxy; an id
    // that has already been released raises an object-disconnected error.
    if (ownsPath(p)) {
        const Export* e = findExport(p);
        if (!e) throw rpcError(kObjectDisconnected);
        return e->object;
    }
    // A proxy still alive for this path is reused, and receiving it once more is counted on it.
    if (auto live = imports_.value(p).lock()) {
        ++live->received_;
        return live;
    }
    // The proxy keeps this conversation alive, while imports_ keeps only a weak reference, so the
    // proxy's users decide how long it lives.
    auto proxy = std::make_shared<RemoteObject>(shared_from_this(), p);
    imports_.insert(p, proxy);
    return proxy;
}

bool Peer::importsAlive() const {
    for (const auto& w : imports_)
        if (!w.expired()) return true;
    return false;
}

void Peer::forgetImport(const QString& path, const RemoteObject* proxy) {
    auto it = imports_.find(path);
    // The entry is removed only if it has expired or still belongs to this proxy, so a newer proxy
    // made for the same path is kept.
    if (it != imports_.end() && (it->expired() || it->lock().get() == proxy)) imports_.erase(it);
}

QStringList Peer::exportedNames() const {
    QStringList names;
    for (const auto& [id, e] : exports_) names.append(QChar::fromLatin1(char(side_)) + QString::number(id));
    return names;
}

QDBusMessage Peer::callRemote(QDBusMessage msg) {
    checkThread();
    if (!connected_) throw rpcError(kServerUnavailable);
    // A client waits for its server as long as the server is there; a server gives up on a client
    // that does not answer in time, and goes on.
    return callAndWait(bus_, msg, side_ == Side::Server ? eventTimeoutMs() : kNoTimeLimit);
}

void Peer::raiseFromReply(const QDBusMessage& reply) {
    // Any answer that is neither a normal reply nor an error means the wait ended without an
    // answer.
    if (reply.type() != QDBusMessage::ErrorMessage)
        throw rpcError(kUnspecified, QStringLiteral("(the call was cut short)"));
    bool gone = !connected_;
    // NoReply is ambiguous on its own, so the bus is asked whether the remote name still exists:
    // if it is gone the peer is treated as lost, otherwise as slow.
    if (!gone && QDBusError(reply).type() == QDBusError::NoReply)
        gone = !bus_.interface()->isServiceRegistered(remote_).value();
    throw errorFromReply(reply, gone);
}

Variant Peer::invoke(const QString& path, const QString& name, CallKind kind, std::vector<Variant>& args) {
    // Keeps this conversation alive for the whole call, even if its last other holder lets go
    // while the call waits.
    auto self = shared_from_this();
    QDBusMessage m = QDBusMessage::createMethodCall(remote_, path, kDispatchIface, QStringLiteral("Invoke"));
    // Converting to the wire form is given this conversation, so that objects among the arguments
    // are exported through it.
    m << busSafeText(name) << QVariant::fromValue(quint16(kind)) << QVariant::fromValue(toWire(args, this));
    const QDBusMessage r = callRemote(m);
    if (r.type() != QDBusMessage::ReplyMessage) raiseFromReply(r);
    if (r.signature() != QLatin1String("(qv)a(u(qv))"))
        throw rpcError(kUnspecified, QStringLiteral("(an answer of signature %1)").arg(r.signature()));
    try {
        Variant result = fromWire(qdbus_cast<WireValue>(r.arguments().at(0)), this);
        for (const WireWritten& w : qdbus_cast<WireWrittenList>(r.arguments().at(1)))
            if (w.index < args.size()) args[w.index] = fromWire(w.value, this);
        return result;
    } catch (const WireError& e) {
        throw rpcError(kUnspecified, e.message());
    }
}

uint32_t Peer::advise(const QString& path, const ObjectRef& sink) {
    if (!sink) raise(err::ObjectNotSet);
    auto self = shared_from_this();
    QDBusMessage m = QDBusMessage::createMethodCall(remote_, path, kDispatchIface, QStringLiteral("Advise"));
    // The sink is exported, which counts as one hand-over that the other side must later release.
    m << QVariant::fromValue(exportObject(sink));
    const QDBusMessage r = callRemote(m);
    if (r.type() != QDBusMessage::ReplyMessage) raiseFromReply(r);
    // An answer with no arguments gives a cookie of 0.
    return r.arguments().value(0).value<quint32>();
}

void Peer::unadvise(const QString& path, uint32_t cookie) {
    auto self = shared_from_this();
    QDBusMessage m = QDBusMessage::createMethodCall(remote_, path, kDispatchIface, QStringLiteral("Unadvise"));
    m << QVariant::fromValue(quint32(cookie));
    const QDBusMessage r = callRemote(m);
    if (r.type() != QDBusMessage::ReplyMessage) raiseFromReply(r);
}

void Peer::release(const QString& path, uint32_t count) {
    // Nothing to give back to a peer that is gone, nor once the application has ended.
    if (!connected_ || !QCoreApplication::instance()) return;
    QDBusMessage m = QDBusMessage::createMethodCall(remote_, path, kDispatchIface, QStringLiteral("Release"));
    m << QVariant::fromValue(quint32(count));
    // Fire and forget: a release that is lost simply leaves the export held on the other side.
    bus_.send(m); // no answer expected
}

void Peer::reply(const QDBusMessage& msg, const QDBusMessage& answer) {
    if (msg.isReplyRequired()) bus_.send(answer);
}

void Peer::handle(const QDBusMessage& msg) {
    auto self = shared_from_this(); // a call may outlive the conversation it came in on
    const QString iface = msg.interface(), member = msg.member(), path = msg.path();
    if (iface == QLatin1String("org.freedesktop.DBus.Introspectable") && member == QLatin1String("Introspect")) {
        // An empty result means the path has no export, and the caller is answered that there is
        // no such object.
        const QString xml = introspect(path);
        reply(msg, xml.isEmpty() ? busErrorReply(msg, QDBusError::UnknownObject, QStringLiteral("No such object"))
                                 : msg.createReply(xml));
        return;
    }
    // Release is handled before the export lookup, so a release for a path that is already gone
    // still gets its answer.
    if (iface == kDispatchIface && member == QLatin1String("Release")) {
        handleRelease(msg, path);
        return;
    }
    const Export* found = findExport(path);
    if (!found) {
        reply(msg, busErrorReply(msg, QDBusError::UnknownObject, QStringLiteral("The object has been released")));
        return;
    }
    const Export e = *found; // the object held for the whole call, whatever happens meanwhile
    const ObjectRef& obj = e.object;
    if (!e.interfaceName.isEmpty() && iface == e.interfaceName) {
        handleTyped(msg, e);
        return;
    }
    if (iface == QLatin1String("org.freedesktop.DBus.Properties")) {
        handleProperties(msg, e);
        return;
    }
    // An empty interface name is taken as the dispatch interface.
    if (!iface.isEmpty() && iface != kDispatchIface) {
        reply(msg, busErrorReply(msg, QDBusError::UnknownMethod, QStringLiteral("No interface %1 here").arg(iface)));
        return;
    }
    if (member == QLatin1String("Invoke"))
        handleInvoke(msg, obj);
    else if (member == QLatin1String("Advise"))
        handleAdvise(msg, obj, true);
    else if (member == QLatin1String("Unadvise"))
        handleAdvise(msg, obj, false);
    else
        reply(msg, busErrorReply(msg, QDBusError::UnknownMethod, QStringLiteral("No method %1").arg(member)));
}

void Peer::handleInvoke(const QDBusMessage& msg, const ObjectRef& obj) {
    if (msg.signature() != QLatin1String("sqa(qv)")) {
        reply(msg, busErrorReply(
                       msg, QDBusError::InvalidArgs,
                       QStringLiteral("Invoke takes (s name, q kind, a(qv) args), not (%1)").arg(msg.signature())));
        return;
    }
    const QString name = msg.arguments().at(0).toString();
    const quint16 kind = msg.arguments().at(1).value<quint16>();
    if (!validKind(kind)) {
        reply(msg, busErrorReply(msg, QDBusError::InvalidArgs,
                                 QStringLiteral("kind must be 1 (method), 2 (get), 4 (let) or 8 (set)")));
        return;
    }
    // answerCall turns anything that is thrown into an error answer. Only arguments whose value
    // changed are sent back: with arguments a and b where only b changed, written holds the single
    // entry for index 1.
    reply(msg, answerCall(msg, [&] {
              std::vector<Variant> args = fromWireList(qdbus_cast<WireList>(msg.arguments().at(2)), this);
              const std::vector<Variant> before = args;
              const Variant result = obj->invoke(name.isEmpty() ? QString() : name, CallKind(kind), args);
              WireWrittenList written;
              for (size_t i = 0; i < before.size() && i < args.size(); ++i)
                  if (!sameValue(before[i], args[i])) written.append(WireWritten{quint32(i), toWire(args[i], this)});
              return msg.createReply({QVariant::fromValue(toWire(result, this)), QVariant::fromValue(written)});
          }));
}

void Peer::handleRelease(const QDBusMessage& msg, const QString& path) {
    if (msg.signature() != QLatin1String("u")) {
        reply(msg, busErrorReply(msg, QDBusError::InvalidArgs, QStringLiteral("Release takes (u count)")));
        return;
    }
    const quint32 count = msg.arguments().at(0).value<quint32>();
    // The answer goes out before the path is checked, so releases for unknown or foreign paths are
    // accepted and then ignored.
    reply(msg, msg.createReply());
    if (!ownsPath(path)) return;
    const uint64_t id = path.mid(prefix().size()).toULongLong();
    auto it = exports_.find(id);
    if (it == exports_.end()) return;
    // The subtraction stops at zero: with 2 hand-overs, a count of 5 leaves 0 and the export is
    // removed.
    it->second.handedOver -= std::min<uint64_t>(count, it->second.handedOver);
    if (it->second.handedOver > 0) return;
    // Out of the tables first: the object's end may run code that calls us again.
    ObjectRef gone = std::move(it->second.object);
    exportIds_.remove(gone.get());
    exports_.erase(it);
    gone.reset();
    // Listeners are told only after the object has been released.
    if (onExportsChanged) onExportsChanged();
}

void Peer::handleAdvise(const QDBusMessage& msg, const ObjectRef& obj, bool connect) {
    if (msg.signature() != QLatin1String(connect ? "o" : "u")) {
        reply(msg, busErrorReply(msg, QDBusError::InvalidArgs,
                                 connect ? QStringLiteral("Advise takes (o sink)")
                                         : QStringLiteral("Unadvise takes (u cookie)")));
        return;
    }
    reply(msg, answerCall(msg, [&] {
              // Both Advise and Unadvise need the object to be an event source; otherwise they
              // raise NoEventInterface.
              auto source = std::dynamic_pointer_cast<com::IEventSource>(obj);
              if (!source) raise(err::NoEventInterface);
              if (connect) {
                  const QDBusObjectPath path = msg.arguments().at(0).value<QDBusObjectPath>();
                  // The root path "/" stands for no sink and raises ObjectNotSet.
                  if (path.path() == QLatin1String("/")) raise(err::ObjectNotSet);
                  // The sink path resolves through importObject, giving our own object when it is
                  // one of ours and a proxy otherwise.
                  const uint32_t cookie = source->advise(importObject(path));
                  return msg.createReply(QVariant::fromValue(quint32(cookie)));
              }
              source->unadvise(msg.arguments().at(0).value<quint32>());
              return msg.createReply();
          }));
}

QString Peer::introspect(const QString& path) const {
    const Export* e = findExport(path);
    if (!e) return {};
    return objectIntrospection(e->object, e->interfaceName);
}

void Peer::nameInterface(const QDBusObjectPath& path, const QString& interfaceName) {
    const Export* e = findExport(path.path());
    // Paths with no export are ignored; for an export, the name decides which typed interface
    // handle routes to it.
    if (e) const_cast<Export*>(e)->interfaceName = interfaceName;
}

void Peer::disconnect() {
    // Only the first call has any effect; after it, callRemote and release refuse to send.
    if (!connected_) return;
    connected_ = false;
    // Out of the tables first, then released: ends may call back into the runtime.
    std::map<uint64_t, Export> gone;
    gone.swap(exports_);
    exportIds_.clear();
    // The objects are released here, after both tables are already empty, so code that runs when
    // they end sees no exports.
    gone.clear();
    if (onExportsChanged) onExportsChanged();
}

} // namespace plat::rpc::detail
