#pragma once
// A proxy of an object that the other side of a conversation serves: calls go across by name,
// events are connected across, and its references go back when the proxy goes.
#include "peer.h"

#include <plat/com/events.h>
#include <plat/rpc/export.h>

namespace plat::rpc::detail {

// Exported for the tests that find a proxy's bus address through dynamic_cast.
class PLAT_RPC_EXPORT RemoteObject final : public IDispatch, public com::IEventSource {
public:
    RemoteObject(std::shared_ptr<Peer> peer, QString path) : peer_(std::move(peer)), path_(std::move(path)) {}
    ~RemoteObject() override;

    Variant invoke(const QString& name, CallKind kind, std::vector<Variant>& args) override;
    uint32_t advise(ObjectRef sink) override;
    void unadvise(uint32_t cookie) override;

    const QString& path() const { return path_; }
    const std::shared_ptr<Peer>& peer() const { return peer_; }

private:
    friend class Peer;
    std::shared_ptr<Peer> peer_;
    QString path_;
    uint32_t received_ = 1; // references handed to us for this path
};

} // namespace plat::rpc::detail
