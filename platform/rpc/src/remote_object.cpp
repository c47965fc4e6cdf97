/*
 * Forwards each call to the peer under the proxy's path. When the proxy is destroyed, it is
 * forgotten, all its received references are released in one call, and the peer is checked for
 * idleness.
 */
#include "remote_object.h"

#include "node.h"

namespace plat::rpc::detail {

RemoteObject::~RemoteObject() {
    peer_->forgetImport(path_, this);
    peer_->release(path_, received_);
    Node::peerMayBeIdle(peer_);
}

Variant RemoteObject::invoke(const QString& name, CallKind kind, std::vector<Variant>& args) {
    return peer_->invoke(path_, name, kind, args);
}

uint32_t RemoteObject::advise(ObjectRef sink) { return peer_->advise(path_, sink); }

void RemoteObject::unadvise(uint32_t cookie) { peer_->unadvise(path_, cookie); }

} // namespace plat::rpc::detail
