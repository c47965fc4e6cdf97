/*
 * Runs a program as a component server in a mode chosen from its command line. The modes are:
 * register or unregister its classes and bus service file; serve one object to one client
 * (automation); own the library's bus name as a factory that launches a new process for each
 * request; or run standalone. ServerProgram::State, a QObject, holds the mode's state, and its
 * timers and signal connections drive the process. Automation ends once the client is gone or
 * holds no export and no window is visible; a factory ends after an idle period with no creation
 * pending.
 */
#include <plat/rpc/server.h>

#include "errors.h"
#include "launch.h"
#include "node.h"
#include "service_file.h"
#include "waiting.h"

#include <QCoreApplication>
#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <QWindow>
#include <cstring>

namespace plat::rpc {

namespace {

// An idle factory gives its bus name back after this long (the bus starts a new one when asked).
constexpr int kFactoryIdleMs = 10000;
// How often a server looks whether the bus itself is still there; nobody can reach it without.
constexpr int kBusCheckMs = 5000;

void complain(const QString& text) {
    QTextStream(stderr) << QCoreApplication::applicationName() << ": " << text << '\n';
}

// A plain QCoreApplication has no windows, so it counts as none visible. A visible top-level
// window keeps an automation server running.
bool anyWindowVisible() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    for (const QWindow* w : QGuiApplication::topLevelWindows())
        if (w->isVisible()) return true;
    return false;
}

} // namespace

// peer is the single conversation used in automation. serving becomes true only once the spawner
// has accepted the Ready report. pendingCreations counts launches whose result has not come back,
// and it keeps the factory from going idle.
struct ServerProgram::State : QObject {
    const com::LibraryInfo& library;
    StartMode mode = StartMode::Standalone;
    int exitCode = 0;
    const com::ClassInfo* cls = nullptr;
    QString spawner, token;
    std::shared_ptr<detail::Peer> peer;
    bool serving = false;
    bool ending = false;
    QTimer idle;
    QTimer busCheck;
    int pendingCreations = 0;

    explicit State(const com::LibraryInfo& lib) : library(lib) {}
    ~State() override {
        // The runtime outlives the program's server object: nothing may call back into it.
        if (peer) peer->onExportsChanged = nullptr;
        if (detail::Node* node = detail::Node::existing()) {
            node->onPeerGone = nullptr;
            node->factory = nullptr;
        }
    }

    QString progId(const com::ClassInfo& c) const { return library.progId(c); }

    // A class by ProgID, by its name alone or by class ID text.
    const com::ClassInfo* find(const QString& name) const {
        // A name that parses as a Guid is matched by class ID. Every name is also compared,
        // ignoring case, with the ProgID and the bare class name, and the first class in library
        // order that matches wins.
        const auto clsid = com::Guid::parse(name);
        for (const com::ClassInfo& c : library.classes) {
            if (clsid && c.clsid == *clsid) return &c;
            if (name.compare(progId(c), Qt::CaseInsensitive) == 0 || name.compare(c.name, Qt::CaseInsensitive) == 0)
                return &c;
        }
        return nullptr;
    }

    // Writes the text to stderr and sets exit code 1; the caller returns the Failed mode given
    // back here.
    StartMode fail(const QString& text) {
        complain(text);
        exitCode = 1;
        mode = StartMode::Failed;
        return mode;
    }

    void end(int code) {
        // The flag makes repeated calls from timers or signals schedule only one exit, which keeps
        // the code of the first call.
        if (ending) return;
        ending = true;
        // Leaving the event loop from inside a waiting call would cut the calls below it short.
        detail::whenNoCallWaits([code] { QCoreApplication::exit(code); });
    }

    // ---- automation

    StartMode startAutomation(const QStringList& args) {
        QString className, client;
        // Each option takes the argument after it as its value. The i + 1 bound stops before a
        // trailing option with no value, argument 0 (the program path) is skipped, and unknown
        // arguments are passed over.
        for (qsizetype i = 1; i + 1 < args.size(); ++i) {
            const QString& a = args.at(i);
            if (a == QLatin1String(detail::kAutomationArgument))
                className = args.at(++i);
            else if (a == QLatin1String("--rpc-client"))
                client = args.at(++i);
            else if (a == QLatin1String("--rpc-spawner"))
                spawner = args.at(++i);
            else if (a == QLatin1String("--rpc-token"))
                token = args.at(++i);
        }
        // The client and spawner must look like unique bus connection names, such as ":1.42", and
        // the token must be exactly 32 lowercase hex digits; otherwise the start fails.
        static const QRegularExpression uniqueName(QStringLiteral("^:[0-9A-Za-z_.-]+$"));
        static const QRegularExpression tokenForm(QStringLiteral("^[0-9a-f]{32}$"));
        if (!uniqueName.match(client).hasMatch() || !uniqueName.match(spawner).hasMatch() ||
            !tokenForm.match(token).hasMatch())
            return fail(QStringLiteral("--automation is given by the component runtime, with its client and token"));
        cls = find(className);
        if (!cls) return fail(QStringLiteral("no class %1 is served here").arg(className));
        try {
            detail::Node& node = detail::Node::get();
            // With the Server side, our exports get paths ending in "s<n>". Both callbacks only
            // re-check whether the process may end.
            peer = node.addPeer(client, token, detail::Peer::Side::Server);
            peer->onExportsChanged = [this] { checkEnd(); };
            node.onPeerGone = [this](const std::shared_ptr<detail::Peer>&) { checkEnd(); };
        } catch (const AutoError& e) {
            return fail(e.description());
        }
        if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            // Whether the process goes on when its last window closes depends on its objects too.
            gui->setQuitOnLastWindowClosed(false);
            QObject::connect(gui, &QGuiApplication::lastWindowClosed, this, [this] { checkEnd(); });
            // The filter sees Hide events of every window, so hiding a window, not only closing
            // the last one, also leads to checkEnd.
            gui->installEventFilter(this);
        }
        // Serving is posted to the event loop, so start() returns its mode first and the object is
        // created only once the loop runs.
        QTimer::singleShot(0, this, [this] { serve(); });
        watchBus();
        mode = StartMode::Automation;
        return mode;
    }

    // The bus going (the session ending) tells no one by a message: it is looked for.
    void watchBus() {
        QObject::connect(&busCheck, &QTimer::timeout, this, [this] {
            // The timer runs for the life of the process. Once the connection is lost, the peer is
            // disconnected, which releases our exports, and the process ends with code 0.
            if (detail::Node::get().bus().isConnected()) return;
            complain(QStringLiteral("the session bus has gone"));
            if (peer) peer->disconnect();
            end(0);
        });
        busCheck.start(kBusCheckMs);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The check is posted rather than run now, so anyWindowVisible looks after the window's
        // visibility has changed. Returning false lets the event pass through unchanged.
        if (event->type() == QEvent::Hide && watched->isWindowType())
            QTimer::singleShot(0, this, [this] { checkEnd(); });
        return false;
    }

    void serve() {
        if (!peer->connected()) { // the client went before it was served
            end(0);
            return;
        }
        QDBusObjectPath path;
        try {
            // Any exception here, including raise for a null object, is reported to the spawner as
            // Failed with the error number, source and description, and the process ends with code
            // 1.
            ObjectRef obj = cls->factory->createInstance();
            if (!obj) raise(err::CannotCreateObject);
            path = peer->exportObject(obj);
            // Its members under "org.zvek.<ProgID>" as well, for D-Bus tools.
            peer->nameInterface(path, QString::fromLatin1(names::kBusNamePrefix) + progId(*cls));
        } catch (...) {
            const AutoError e = detail::caughtError();
            report(QStringLiteral("Failed"), {token, QVariant::fromValue(qint32(e.number())),
                                              detail::busSafeText(e.source()), detail::busSafeText(e.description())});
            end(1);
            return;
        }
        // The spawner's answer to Ready shows whether the client still waits; an error or timeout
        // reply means the object will not be used.
        const QDBusMessage answer = report(QStringLiteral("Ready"), {token, QVariant::fromValue(path)});
        if (answer.type() != QDBusMessage::ReplyMessage) {
            // Nobody waits for this object any more.
            complain(QStringLiteral("the client no longer waits (%1)").arg(answer.errorMessage()));
            peer->disconnect();
            end(1);
            return;
        }
        // serving is set only now, so a checkEnd call made earlier cannot end the process before
        // the client has its object. The checkEnd call right after it handles a client that left
        // in the meantime.
        serving = true;
        checkEnd();
    }

    QDBusMessage report(const QString& member, const QVariantList& args) {
        // Reports go to the spawner's connection at the root path and spawner interface, as a
        // waiting call limited to kStartTimeLimitMs.
        QDBusMessage m = QDBusMessage::createMethodCall(spawner, QString::fromLatin1(names::kRootPath),
                                                        QString::fromLatin1(names::kSpawner), member);
        m.setArguments(args);
        return detail::callAndWait(detail::Node::get().bus(), m, detail::kStartTimeLimitMs);
    }

    void checkEnd() {
        // For example, once the client has released its last reference (exportCount 0) and no
        // window is visible, this calls end(0).
        if (mode != StartMode::Automation || !serving) return;
        if (peer->connected() && peer->exportCount() > 0) return;
        if (anyWindowVisible()) return;
        end(0);
    }

    // ---- factory

    StartMode startFactory() {
        const QString name = busName();
        try {
            detail::Node& node = detail::Node::get();
            // If the library's bus name cannot be owned, for example because another process holds
            // it, the start fails instead of serving.
            if (!node.bus().registerService(name))
                return fail(
                    QStringLiteral("cannot own the bus name %1: %2").arg(name, node.bus().lastError().message()));
            // Every CreateObject call that the node routes to the factory lands in createFor.
            node.factory = [this](const QDBusMessage& msg) { createFor(msg); };
        } catch (const AutoError& e) {
            return fail(e.description());
        }
        idle.setSingleShot(true);
        QObject::connect(&idle, &QTimer::timeout, this, [this] { factoryIdle(); });
        // The timer is single-shot and restarts on every request and every launch result, so the
        // factory ends 10 s after its last activity.
        idle.start(kFactoryIdleMs);
        watchBus();
        mode = StartMode::Factory;
        return mode;
    }

    QString busName() const { return QString::fromLatin1(names::kBusNamePrefix) + library.version.title; }

    void createFor(const QDBusMessage& msg) {
        // A reply is sent only when the caller asked for one.
        auto answer = [](const QDBusMessage& call, const QDBusMessage& reply) {
            if (call.isReplyRequired()) detail::Node::get().bus().send(reply);
        };
        idle.start(kFactoryIdleMs);
        if (msg.signature() != QLatin1String("s")) {
            answer(msg, detail::busErrorReply(msg, QDBusError::InvalidArgs,
                                              QStringLiteral("CreateObject takes (s className)")));
            return;
        }
        const com::ClassInfo* c = find(msg.arguments().at(0).toString());
        if (!c) {
            answer(msg, detail::errorReply(msg, AutoError(err::CannotCreateObject, busName())));
            return;
        }
        ++pendingCreations;
        // Each request launches this same program to serve the class by ProgID for the caller's
        // connection. The callback keeps its own copy of the message and answers with the new
        // process's bus name and object path, or with the launch error.
        detail::Launch::start(
            QCoreApplication::applicationFilePath(), progId(*c), msg.service(),
            [this, msg, answer](const detail::LaunchResult& r) {
                --pendingCreations;
                idle.start(kFactoryIdleMs);
                if (r.error)
                    answer(msg, detail::errorReply(msg, *r.error));
                else
                    answer(msg, msg.createReply({r.busName, QVariant::fromValue(QDBusObjectPath(r.path))}));
            });
    }

    void factoryIdle() {
        // While a launch is outstanding, the factory stays and checks again after another idle
        // period.
        if (pendingCreations > 0) {
            idle.start(kFactoryIdleMs);
            return;
        }
        // The name goes first, so that a call arriving now starts a new factory; calls already
        // routed to this process still get their answer in the moment before it ends.
        detail::Node& node = detail::Node::get();
        node.bus().unregisterService(busName());
        // Requests arriving after the name is dropped are refused with ServiceUnknown, so the
        // caller asks again; the process ends 500 ms later.
        node.factory = [this](const QDBusMessage& msg) {
            if (msg.isReplyRequired())
                detail::Node::get().bus().send(detail::busErrorReply(
                    msg, QDBusError::ServiceUnknown, QStringLiteral("The factory is ending; ask again")));
        };
        QTimer::singleShot(500, this, [this] { end(0); });
    }

    // ---- registration

    StartMode reg(bool unregister) {
        const QString program = QCoreApplication::applicationFilePath();
        // Both the class registration and the service file are attempted even if the first fails;
        // the exit code is 0 only when both succeed.
        bool ok = unregister ? com::unregisterClasses(library)
                             : com::registerClasses(library, program, com::ServerKind::LocalServer);
        if (!ok)
            complain(unregister ? QStringLiteral("could not remove the registration")
                                : QStringLiteral("could not register"));
        QString error;
        const bool service = unregister ? detail::removeServiceFile(busName(), program, &error)
                                        : detail::writeServiceFile(busName(), program, &error);
        if (!service) complain(error);
        exitCode = ok && service ? 0 : 1;
        mode = StartMode::Registered;
        return mode;
    }
};

ServerProgram::ServerProgram(const com::LibraryInfo& library) : d(std::make_unique<State>(library)) {}

ServerProgram::~ServerProgram() = default;

// Checks argv for a registration argument before the caller builds its application. If one is
// found, it makes a temporary QCoreApplication when none exists (destroyed on return), runs the
// registration and returns true.
bool ServerProgram::handleRegistration(int& argc, char** argv) {
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || !std::strcmp(argv[i], detail::kRegisterArgument) ||
                !std::strcmp(argv[i], detail::kUnregisterArgument);
    if (!asked) return false;
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance()) app = std::make_unique<QCoreApplication>(argc, argv);
    start(QCoreApplication::arguments());
    return true;
}

// Lets a caller tell from the raw argv, before building its application, whether this launch is
// meant to serve.
bool ServerProgram::startsToServe(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], detail::kAutomationArgument) || !std::strcmp(argv[i], detail::kFactoryArgument))
            return true;
    return false;
}

StartMode ServerProgram::start(const QStringList& arguments) {
    // When several mode arguments appear, they take precedence in this order: register,
    // unregister, automation, factory. With none of them, the mode is Standalone.
    if (arguments.contains(QLatin1String(detail::kRegisterArgument))) return d->reg(false);
    if (arguments.contains(QLatin1String(detail::kUnregisterArgument))) return d->reg(true);
    if (arguments.contains(QLatin1String(detail::kAutomationArgument))) return d->startAutomation(arguments);
    if (arguments.contains(QLatin1String(detail::kFactoryArgument))) return d->startFactory();
    d->mode = StartMode::Standalone;
    return d->mode;
}

StartMode ServerProgram::mode() const { return d->mode; }

int ServerProgram::exitCode() const { return d->exitCode; }

QString ServerProgram::servedClass() const { return d->cls ? d->progId(*d->cls) : QString(); }

QString ServerProgram::busName() const { return d->busName(); }

void ServerProgram::setEventTimeout(int ms) { detail::setEventTimeoutMs(ms); }

int ServerProgram::eventTimeout() { return detail::eventTimeoutMs(); }

// Like end() but without its one-time guard, so each call schedules an exit for when no call is
// waiting.
void ServerProgram::endProcess(int exitCode) {
    detail::whenNoCallWaits([exitCode] { QCoreApplication::exit(exitCode); });
}

} // namespace plat::rpc
