#pragma once
// One conversation between this process and one other bus connection: the objects this side
// serves to it (exports), the proxies of the objects it serves to us (imports), and the calls in
// both directions. Only that connection may call our exports; the node checks the sender before
// a message reaches the peer.
#include <plat/rpc/wire.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace plat::rpc::detail {

class RemoteObject;

class Peer : public ObjectMapper, public std::enable_shared_from_this<Peer> {
public:
    // The side tells our exported paths from the other side's: "/org/zvek/Rpc/<token>/s1" is an
    // object of the serving side, ".../c1" one of the client side.
    enum class Side : char { Server = 's', Client = 'c' };

    Peer(QDBusConnection bus, QString remote, QString token, Side side);
    ~Peer() override;

    const QString& remote() const { return remote_; }
    const QString& token() const { return token_; }
    Side side() const { return side_; }
    bool connected() const { return connected_; }

    // Exports: a path under which the other side reaches `obj`; each hand-over counts one
    // reference that the other side gives back with Release.
    QDBusObjectPath exportObject(const ObjectRef& obj) override;
    ObjectRef importObject(const QDBusObjectPath& path) override;
    size_t exportCount() const { return exports_.size(); }
    // Gives an exported object a typed interface of that name (its members as D-Bus methods and
    // properties, its events as signals in "<name>.Events"), as the class's description lists them.
    void nameInterface(const QDBusObjectPath& path, const QString& interfaceName);
    bool importsAlive() const;

    // Called whenever an export goes away.
    std::function<void()> onExportsChanged;

    // Calls on the other side's object at `path`.
    Variant invoke(const QString& path, const QString& name, CallKind kind, std::vector<Variant>& args);
    uint32_t advise(const QString& path, const ObjectRef& sink);
    void unadvise(const QString& path, uint32_t cookie);
    void release(const QString& path, uint32_t count);

    // A call from the other side (its sender already checked).
    void handle(const QDBusMessage& msg);
    // The introspection of one of our exported paths; empty when there is none.
    QString introspect(const QString& path) const;
    // Paths of our exports, for listing the children of the token's node.
    QStringList exportedNames() const;

    // The other side left the bus: our exports are released, calls to it fail from now on.
    void disconnect();

private:
    friend class RemoteObject;
    struct Export {
        ObjectRef object;
        uint64_t handedOver = 0;
        QString interfaceName;
    };

    QString prefix() const;
    bool ownsPath(const QString& path) const;
    const Export* findExport(const QString& path) const;
    void forgetImport(const QString& path, const RemoteObject* proxy);
    QDBusMessage callRemote(QDBusMessage msg);
    [[noreturn]] void raiseFromReply(const QDBusMessage& reply);

    void handleInvoke(const QDBusMessage& msg, const ObjectRef& obj);
    void handleRelease(const QDBusMessage& msg, const QString& path);
    void handleAdvise(const QDBusMessage& msg, const ObjectRef& obj, bool connect);
    void handleTyped(const QDBusMessage& msg, const Export& e);
    void handleProperties(const QDBusMessage& msg, const Export& e);
    void reply(const QDBusMessage& msg, const QDBusMessage& answer);

    QDBusConnection bus_;
    QString remote_;
    QString token_;
    Side side_;
    bool connected_ = true;
    uint64_t nextId_ = 1;
    std::map<uint64_t, Export> exports_;
    QHash<const IDispatch*, uint64_t> exportIds_;
    QHash<QString, std::weak_ptr<RemoteObject>> imports_;
};

} // namespace plat::rpc::detail
