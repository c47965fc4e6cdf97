#pragma once
// A program that serves its classes to other processes over the session bus.
//
//   int main(int argc, char** argv) {
//       static const plat::com::LibraryInfo served{kOrmletVersion,
//           {plat::com::coclass<Ormlets>("Ormlets", CLSID_Ormlets), plat::com::coclass<cIcon>("cIcon", CLSID_cIcon)}};
//       plat::rpc::ServerProgram server(served);
//       if (server.handleRegistration(argc, argv)) return server.exitCode();  // needs no display
//       QApplication app(argc, argv);
//       switch (server.start(app.arguments())) {
//       case plat::rpc::StartMode::Standalone: showMainWindow(); break;      // started by the user
//       case plat::rpc::StartMode::Automation: gHosted = true; break;        // started to serve a host
//       case plat::rpc::StartMode::Factory: break;                           // started by the bus
//       case plat::rpc::StartMode::Registered:
//       case plat::rpc::StartMode::Failed: return server.exitCode();
//       }
//       return app.exec();
//   }
//
// Start modes, read from the arguments (any other argument is left to the program):
//   --regserver / --unregserver   registers the classes (ProgID "<title>.<class>", class ID,
//                                 LocalServer32 = this program) in the registry store, and the
//                                 bus service file $XDG_DATA_HOME/dbus-1/services/org.zvek.<title>.service
//                                 that makes the factory below D-Bus-activatable; or removes both.
//   --automation CLASS --rpc-client NAME --rpc-spawner NAME --rpc-token TOKEN
//                                 serves one new object of CLASS (ProgID, class name or class ID)
//                                 to the bus connection NAME; given by the runtime that starts the
//                                 program, never by a person.
//   --factory                     owns the bus name org.zvek.<title> and answers
//                                 org.zvek.Rpc.Factory.CreateObject on /org/zvek/Rpc (see below);
//                                 the Exec line of the service file.
//
// Single use: every created object gets a process of its own, which serves only the connection
// that asked for it: its objects live under /org/zvek/Rpc/<token>/, and calls from any other
// connection are refused (org.freedesktop.DBus.Error.AccessDenied). The object is made once the
// event loop runs, after the program's own start-up code. The process ends when the client holds
// none of its objects any more (released, or the client left the bus) and no window is visible;
// a window left open keeps it running until it closes.
//
// Factory (for hosts in any language):
//   org.zvek.Rpc.Factory.CreateObject(s className) -> (s busName, o path)
// starts a server process for the caller and answers where its new object lives; only the caller
// may use it. The factory process ends by itself when it has been idle for a while.
//
// Introspection: the created object shows its class's members as the interface
// "org.zvek.<ProgID>" (methods and parameterised property gets as D-Bus methods whose arguments
// and result are tagged values, see <plat/rpc/wire.h>; simple properties as D-Bus properties of
// type (qv)), the events its dispatch table declares (DispatchTable::event) as the signals of
// "org.zvek.<ProgID>.Events", and the generic interface org.zvek.Rpc.Dispatch.
//
// Events are calls to the client's sink objects, made synchronously: the server waits for the
// client's answer while serving the client's calls meanwhile; a client that does not answer in
// time (see setEventTimeout) counts as not answering, and the server goes on.
#include <plat/com/com.h>
#include <plat/rpc/export.h>

#include <QStringList>
#include <memory>

namespace plat::rpc {

enum class StartMode {
    Standalone, // started by a person: nothing is served
    Automation, // started to serve one object to one client
    Factory,    // started by the bus to answer CreateObject
    Registered, // --regserver or --unregserver done: end with exitCode()
    Failed,     // could not do what the arguments asked: end with exitCode()
};

class PLAT_RPC_EXPORT ServerProgram {
public:
    // `library` names the program (its title is the first part of the ProgIDs and of the bus
    // name) and its classes; it must outlive the server.
    explicit ServerProgram(const com::LibraryInfo& library);
    ~ServerProgram();
    ServerProgram(const ServerProgram&) = delete;
    ServerProgram& operator=(const ServerProgram&) = delete;

    // Does --regserver or --unregserver when the arguments ask for it (true: then end with
    // exitCode()). Works before the program makes its application object, so a program with
    // windows registers without a display.
    bool handleRegistration(int& argc, char** argv);
    // Whether the arguments start the program to serve other programs (--automation or
    // --factory), read before the application object exists (to choose how to start without a
    // display, for one).
    static bool startsToServe(int argc, char** argv);
    // Reads the start mode and sets it up; serving begins when the event loop runs. Needs the
    // application object.
    StartMode start(const QStringList& arguments);
    StartMode mode() const;
    int exitCode() const;
    // The ProgID of the class served (Automation).
    QString servedClass() const;
    // The bus name the factory owns: "org.zvek." and the title.
    QString busName() const;

    // How long an event (a call to the client's sink) may go unanswered; 30 seconds unless set.
    static void setEventTimeout(int ms);
    static int eventTimeout();

    // Ends the process now, whatever its client still holds (a server that gives up on its
    // client); from inside a call, once the calls in progress have returned.
    static void endProcess(int exitCode = 0);

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace plat::rpc
