#pragma once
// Creating objects that other programs serve over the session bus.
//
//   plat::rpc::enableLocalServers();                       // once, on the main thread
//   plat::ObjectRef ormlets = plat::com::createObject("Ormlet.Ormlets");
//   plat::IDispatch* host = ormlets.get();                 // a sink that owned it would keep it alive
//   auto sink = std::make_shared<plat::com::EventSink>();
//   sink->on("RequestData", [host](const QString&) {       // runs while ShowOrmletsDialog waits
//       std::vector<plat::Variant> name{plat::Variant("MyHost")};
//       host->invoke("ApName", plat::CallKind::PropertyLet, name);
//   });
//   plat::com::connectEvents(ormlets, sink);
//   std::vector<plat::Variant> none;
//   ormlets->invoke("ShowOrmletsDialog", plat::CallKind::Method, none);
//
// Creation starts the class's registered program (LocalServer32) directly, with the start mode
// "--automation" (see <plat/rpc/server.h>), and waits until it serves; every creation starts a
// process of its own. The object answered is a proxy: calls by name with by-reference write-back,
// property get, let and set, errors with number, source and description, and events connected
// with com::connectEvents (the sink is called back synchronously, and may call the object again
// from inside its handler). Releasing the proxy releases the object; the server ends then.
//
// Proxies belong to the main thread: the bus delivers their calls and events there, and a call
// from another thread raises 0x8001010E. While a call waits for its answer, the thread's events
// run (window events, timers, calls and events coming back).
//
// Errors of the runtime itself: 0x80080005 the server did not start serving, 0x800706BA the
// server has gone, 0x80010108 the object has been released, 0x8001011F no answer in time.
#include <plat/base/dispatch.h>
#include <plat/rpc/export.h>

#include <QString>

namespace plat::rpc {

// Installs the creator of out-of-process classes into the component runtime.
PLAT_RPC_EXPORT void enableLocalServers();

// Starts `program` to serve one new object of `className` (ProgID, class name or class ID) to
// this process, waits until it serves, and answers a proxy of it.
PLAT_RPC_EXPORT ObjectRef createServerObject(const QString& program, const QString& className);

} // namespace plat::rpc
