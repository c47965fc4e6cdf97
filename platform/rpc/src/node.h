#pragma once
// This process on the session bus: the object tree under /org/zvek/Rpc, the conversations it holds
// with other connections, the rendezvous with server processes it started, and (in a program's
// factory process) the factory. Every message to the tree passes here; a call to a conversation's
// objects from any connection but the one it belongs to is refused.
#include "peer.h"

#include <plat/base/error.h>

#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <functional>
#include <memory>
#include <optional>

namespace plat::rpc::detail {

// A server process we started, until it reports that it serves (or that it could not).
struct Rendezvous {
    qint64 pid = 0;
    bool done = false;
    QString sender; // the server's unique name
    QString path;   // its object
    std::optional<AutoError> error;
    std::function<void()> onDone;
};

class Node final : public QDBusVirtualObject {
public:
    // The node of this process, made on first use; raises when there is no session bus.
    static Node& get();
    // The node when it has been made, else null; never makes it.
    static Node* existing();

    QDBusConnection bus() const { return bus_; }
    QString uniqueName() const { return bus_.baseService(); }

    // A conversation with `remote`, whose objects and ours live under the token.
    std::shared_ptr<Peer> addPeer(const QString& remote, const QString& token, Peer::Side side);
    // Drops a client-side conversation that has nothing left in it.
    static void peerMayBeIdle(const std::shared_ptr<Peer>& peer);

    // Waits for Ready or Failed from the process `pid` (or one it started) quoting `token`.
    std::shared_ptr<Rendezvous> expect(const QString& token, qint64 pid);
    void forget(const QString& token);

    // Answers CreateObject calls of the factory interface when set (a program's factory process).
    std::function<void(const QDBusMessage&)> factory;
    // Told when a conversation ends because its other side left the bus.
    std::function<void(const std::shared_ptr<Peer>&)> onPeerGone;

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    explicit Node(QDBusConnection bus);
    void remoteGone(const QString& name);
    void unwatchIfUnused(const QString& remote);
    void handleRoot(const QDBusMessage& msg);
    void handleRendezvous(const QDBusMessage& msg, bool ready);
    bool startedBy(qint64 pid, const QString& sender);
    void reply(const QDBusMessage& msg, const QDBusMessage& answer);

    QDBusConnection bus_;
    QDBusServiceWatcher watcher_;
    QHash<QString, std::shared_ptr<Peer>> peers_;            // by token
    QHash<QString, std::shared_ptr<Rendezvous>> rendezvous_; // by token
};

// A fresh random token for paths and rendezvous: 32 hexadecimal digits.
QString newToken();

} // namespace plat::rpc::detail
