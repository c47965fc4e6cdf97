#include "node.h"

#include "errors.h"
#include "introspection.h"
#include "waiting.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QRandomGenerator>

namespace plat::rpc::detail {
namespace {

Node* theNode = nullptr;

const QString kRoot = QString::fromLatin1(names::kRootPath);

// The parent of a process, from /proc; 0 when it cannot be read.
qint64 parentOf(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QByteArray stat = f.readAll();
    // "pid (name) state ppid ...": the name may hold blanks and parentheses, so count from the last ')'.
    const qsizetype close = stat.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

// How long the end of a process waits for the bus to take what it has sent.
constexpr int kDeliverMs = 2000;

// send() only hands a message to Qt's D-Bus thread; a process that ends at once may take it
// along unwritten, and a caller waiting for that answer gets NoReply instead. The bus answers a
// call after everything sent before it on the connection, so its answer says all has arrived.
// A blocking call runs no events here; a bus that has gone fails it at once, a frozen one holds
// it no longer than the limit.
void deliverAllSent(const QDBusConnection& bus) {
    if (!bus.isConnected()) return;
    bus.call(QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                            QStringLiteral("/org/freedesktop/DBus"),
                                            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping")),
             QDBus::Block, kDeliverMs);
}

void shutDown() {
    // The application is ending: conversations end without telling anyone, as the bus goes too;
    // what was said before reaches it first. Every process that used the runtime passes here.
    if (!theNode) return;
    theNode->onPeerGone = nullptr;
    theNode->factory = nullptr;
    deliverAllSent(theNode->bus());
}

} // namespace

QString newToken() {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString t;
    for (quint32 w : words) t += QStringLiteral("%1").arg(w, 8, 16, QLatin1Char('0'));
    return t;
}

Node::Node(QDBusConnection bus)
    : bus_(std::move(bus)), watcher_(QString(), bus_, QDBusServiceWatcher::WatchForUnregistration) {
    QObject::connect(&watcher_, &QDBusServiceWatcher::serviceUnregistered, this,
                     [this](const QString& name) { remoteGone(name); });
}

Node& Node::get() {
    checkThread();
    if (!theNode) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) throw rpcError(kServerUnavailable, QStringLiteral("(no session bus)"));
        registerWireTypes();
        auto* node = new Node(bus); // lives as long as the process: the bus holds it until the end
        if (!bus.registerVirtualObject(kRoot, node, QDBusConnection::SubPath)) {
            delete node;
            throw rpcError(kUnspecified, QStringLiteral("(%1 is taken on this connection)").arg(kRoot));
        }
        theNode = node;
        qAddPostRoutine(shutDown);
    }
    return *theNode;
}

Node* Node::existing() { return theNode; }

std::shared_ptr<Peer> Node::addPeer(const QString& remote, const QString& token, Peer::Side side) {
    auto peer = std::make_shared<Peer>(bus_, remote, token, side);
    peers_.insert(token, peer);
    watcher_.addWatchedService(remote);
    // It may have gone before the watch began.
    if (!bus_.interface()->isServiceRegistered(remote).value())
        QMetaObject::invokeMethod(
            this, [this, remote] { remoteGone(remote); }, Qt::QueuedConnection);
    return peer;
}

void Node::peerMayBeIdle(const std::shared_ptr<Peer>& peer) {
    // A client lets go of a conversation it no longer uses; a server ends with its own.
    if (!theNode || peer->side() != Peer::Side::Client || peer->exportCount() > 0 || peer->importsAlive()) return;
    auto it = theNode->peers_.find(peer->token());
    if (it == theNode->peers_.end() || *it != peer) return;
    theNode->peers_.erase(it);
    theNode->unwatchIfUnused(peer->remote());
}

void Node::unwatchIfUnused(const QString& remote) {
    for (const auto& p : std::as_const(peers_))
        if (p->remote() == remote) return;
    watcher_.removeWatchedService(remote);
}

void Node::remoteGone(const QString& name) {
    QList<std::shared_ptr<Peer>> gone;
    for (auto it = peers_.begin(); it != peers_.end();) {
        if ((*it)->remote() == name) {
            gone.append(*it);
            it = peers_.erase(it);
        } else {
            ++it;
        }
    }
    unwatchIfUnused(name);
    for (const auto& peer : gone) {
        peer->disconnect();
        if (onPeerGone) onPeerGone(peer);
    }
}

std::shared_ptr<Rendezvous> Node::expect(const QString& token, qint64 pid) {
    auto r = std::make_shared<Rendezvous>();
    r->pid = pid;
    rendezvous_.insert(token, r);
    return r;
}

void Node::forget(const QString& token) { rendezvous_.remove(token); }

bool Node::startedBy(qint64 pid, const QString& sender) {
    qint64 p = bus_.interface()->servicePid(sender).value();
    // The program itself, or a process it started (a wrapper that starts the real server).
    for (int depth = 0; p > 1 && depth < 16; ++depth, p = parentOf(p))
        if (p == pid) return true;
    return false;
}

void Node::reply(const QDBusMessage& msg, const QDBusMessage& answer) {
    if (msg.isReplyRequired()) bus_.send(answer);
}

void Node::handleRendezvous(const QDBusMessage& msg, bool ready) {
    if (msg.signature() != QLatin1String(ready ? "so" : "siss")) {
        reply(msg, busErrorReply(msg, QDBusError::InvalidArgs, QStringLiteral("Bad arguments")));
        return;
    }
    const QList<QVariant> args = msg.arguments();
    auto r = rendezvous_.value(args.at(0).toString());
    if (!r || r->done || !startedBy(r->pid, msg.service())) {
        reply(msg, busErrorReply(msg, QDBusError::AccessDenied, QStringLiteral("Nobody waits for this server")));
        return;
    }
    r->done = true;
    r->sender = msg.service();
    if (ready)
        r->path = args.at(1).value<QDBusObjectPath>().path();
    else
        r->error = AutoError(args.at(1).value<qint32>(), args.at(2).toString(), args.at(3).toString());
    reply(msg, msg.createReply());
    if (r->onDone) r->onDone();
}

void Node::handleRoot(const QDBusMessage& msg) {
    const QString iface = msg.interface(), member = msg.member();
    if (iface == QLatin1String("org.freedesktop.DBus.Introspectable") && member == QLatin1String("Introspect")) {
        reply(msg, msg.createReply(rootIntrospection(bool(factory))));
    } else if (iface == QLatin1String(names::kSpawner) && member == QLatin1String("Ready")) {
        handleRendezvous(msg, true);
    } else if (iface == QLatin1String(names::kSpawner) && member == QLatin1String("Failed")) {
        handleRendezvous(msg, false);
    } else if (iface == QLatin1String(names::kFactory) && member == QLatin1String("CreateObject") && factory) {
        factory(msg);
    } else {
        reply(msg,
              busErrorReply(msg, QDBusError::UnknownMethod, QStringLiteral("No method %1.%2 here").arg(iface, member)));
    }
}

QString Node::introspect(const QString&) const {
    // Every call, Introspect included, is answered in handleMessage, where the caller is known.
    return {};
}

bool Node::handleMessage(const QDBusMessage& msg, const QDBusConnection&) {
    if (msg.type() != QDBusMessage::MethodCallMessage) return false;
    const QString path = msg.path();
    if (path != kRoot && !path.startsWith(kRoot + QLatin1Char('/'))) return false;
    if (innermostWaitDone()) {
        // It came after the answer the innermost wait was waiting for: it runs after that wait.
        afterInnermostWait([this, msg] { handleMessage(msg, bus_); });
        return true;
    }
    if (path == kRoot) {
        handleRoot(msg);
        return true;
    }
    const QString rest = path.mid(kRoot.size() + 1);
    const QString token = rest.section(QLatin1Char('/'), 0, 0);
    const auto peer = peers_.value(token);
    if (!peer) {
        reply(msg, busErrorReply(msg, QDBusError::UnknownObject, QStringLiteral("No such object")));
        return true;
    }
    if (msg.service() != peer->remote()) {
        reply(msg, busErrorReply(msg, QDBusError::AccessDenied,
                                 QStringLiteral("This object serves only the connection that created it")));
        return true;
    }
    if (rest == token) {
        if (msg.interface() == QLatin1String("org.freedesktop.DBus.Introspectable") &&
            msg.member() == QLatin1String("Introspect"))
            reply(msg, msg.createReply(nodeIntrospection(peer->exportedNames())));
        else
            reply(msg, busErrorReply(msg, QDBusError::UnknownObject, QStringLiteral("No such object")));
        return true;
    }
    peer->handle(msg);
    return true;
}

} // namespace plat::rpc::detail
