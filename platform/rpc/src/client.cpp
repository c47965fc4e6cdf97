/*
 * Creates objects that other programs serve: Launch starts the class's program and a Wait runs
 * until its callback reports, then the server is added to this process's Node as a client-side
 * peer and the answered path is imported as a proxy. enableLocalServers routes the component
 * runtime's creation by class ID to this path.
 */
#include <plat/rpc/client.h>

#include "errors.h"
#include "launch.h"
#include "waiting.h"

#include <plat/com/com.h>

namespace plat::rpc {

ObjectRef createServerObject(const QString& program, const QString& className) {
    using namespace detail;
    Node& node = Node::get();
    std::optional<LaunchResult> result;
    Wait wait;
    Launch::start(program, className, node.uniqueName(), [&](const LaunchResult& r) {
        result = r;
        wait.done();
    });
    wait.run();
    // A failed launch is rethrown to the caller before any peer is added.
    if (result->error) throw *result->error;
    auto peer = node.addPeer(result->busName, result->token, Peer::Side::Client);
    return peer->importObject(QDBusObjectPath(result->path));
}

namespace {

class ServedByPrograms final : public com::LocalServers {
public:
    ObjectRef create(const com::Guid& clsid, const QString& program) override {
        return createServerObject(program, clsid.toString());
    }
};

} // namespace

void enableLocalServers() {
    // Static, so the pointer handed to the seam stays valid for the rest of the program.
    static ServedByPrograms servers;
    com::localServersSeam().exchange(&servers);
}

} // namespace plat::rpc
