// comcall: scripts a registered class from the command line.
//
//   comcall PROGID [--events] [--let NAME VALUE | --set NAME OBJECT | --get NAME [ARG...] |
//                             --call NAME [ARG...] | --wait EVENT [SECONDS]]...
//
// Runs the steps in order on one object (PROGID may also be a class ID "{...}") and prints the
// result of each --get and --call on its own line in the typed form (i2:5, s:"text", b:True,
// empty, ...; see typed_value.h). An argument written ref:VALUE is passed by reference and its
// new value printed after the result, as ref:VALUE. OBJECT is a ProgID to create, or nothing.
// --events prints each event as it arrives: event Name(arg, ...).
// --wait runs the event loop until EVENT arrives (an arrival is taken by one --wait only), at most
// SECONDS (default 30); when it does not arrive, "comcall: no EVENT within SECONDS s" goes to
// stderr and the exit code is 3.
// An error prints "error NUMBER [SOURCE] DESCRIPTION" on stderr and ends with exit code 2;
// a malformed command line ends with exit code 1.
#include "typed_value.h"

#include <plat/com/com.h>
#include <plat/rpc/client.h>
#include <plat/ui/display.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QHash>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <limits>

namespace {

QTextStream& out() {
    static QTextStream s(stdout);
    return s;
}

int usage(const QString& why) {
    out().flush();
    QTextStream err(stderr);
    err << "comcall: " << why << "\n"
        << "usage: comcall PROGID [--events] [--let NAME VALUE | --set NAME OBJECT | --get NAME [ARG...] | "
           "--call NAME [ARG...] | --wait EVENT [SECONDS]]...\n";
    return 1;
}

constexpr int DefaultWaitSeconds = 30;
constexpr int ExitTimedOut = 3;

struct Step {
    plat::CallKind kind;
    QString name;
    QStringList args;
    int waitSeconds = -1; // a --wait step when 0 or more
};

bool isStepOption(const QString& a) {
    return a == QLatin1String("--let") || a == QLatin1String("--set") || a == QLatin1String("--get") ||
           a == QLatin1String("--call") || a == QLatin1String("--events") || a == QLatin1String("--wait");
}

plat::ObjectRef makeObject(const QString& progId) {
    if (progId == QLatin1String("nothing")) return nullptr;
    return plat::com::createObject(progId);
}

} // namespace

int main(int argc, char** argv) {
    // Controls make widgets even when they show none, so a widget application is always there;
    // without a display (a script over ssh) it draws off screen. The servers it starts decide
    // for themselves.
    plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::RunOffscreen);
    QApplication app(argc, argv);

    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty() || args[0].startsWith(QLatin1String("--"))) return usage(QStringLiteral("no ProgID"));
    const QString progId = args[0];
    bool events = false;
    std::vector<Step> steps;
    for (qsizetype i = 1; i < args.size();) {
        const QString& opt = args[i];
        if (opt == QLatin1String("--events")) {
            events = true;
            ++i;
            continue;
        }
        if (!isStepOption(opt)) return usage(QStringLiteral("unexpected \"%1\"").arg(opt));
        if (i + 1 >= args.size()) return usage(opt + QStringLiteral(" needs a member name"));
        if (opt == QLatin1String("--wait")) {
            Step wait{plat::CallKind::Method, args[i + 1], {}, DefaultWaitSeconds};
            i += 2;
            if (i < args.size() && !isStepOption(args[i])) {
                bool ok = false;
                wait.waitSeconds = args[i].toInt(&ok);
                if (!ok || wait.waitSeconds < 0)
                    return usage(QStringLiteral("\"%1\" is not a number of seconds").arg(args[i]));
                ++i;
            }
            steps.push_back(std::move(wait));
            continue;
        }
        Step step{opt == QLatin1String("--let")   ? plat::CallKind::PropertyLet
                  : opt == QLatin1String("--set") ? plat::CallKind::PropertySet
                  : opt == QLatin1String("--get") ? plat::CallKind::PropertyGet
                                                  : plat::CallKind::Method,
                  args[i + 1],
                  {}};
        i += 2;
        if (step.kind == plat::CallKind::PropertyLet || step.kind == plat::CallKind::PropertySet) {
            if (i >= args.size()) return usage(opt + QStringLiteral(" needs a value"));
            step.args << args[i++];
        } else {
            while (i < args.size() && !isStepOption(args[i])) step.args << args[i++];
        }
        steps.push_back(std::move(step));
    }

    try {
        plat::rpc::enableLocalServers(); // classes served by programs of their own
        // Arrivals per event name (folded), and how many a --wait has taken. Declared before the
        // object: a control may raise events while it is released, and these must outlive it.
        QHash<QString, int> arrived, taken;
        // The loop of the --wait under way: an arrival wakes it to look.
        QEventLoop* waiting = nullptr;
        plat::ObjectRef object = plat::com::createObject(progId);
        const bool waits = std::any_of(steps.begin(), steps.end(), [](const Step& s) { return s.waitSeconds >= 0; });
        if (events || waits) {
            auto sink = std::make_shared<plat::com::EventSink>();
            sink->onAny([&arrived, &waiting, events](const QString& name, std::vector<plat::Variant>& eventArgs) {
                ++arrived[name.toLower()];
                if (waiting) waiting->quit();
                if (!events) return;
                QStringList shown;
                for (const plat::Variant& a : eventArgs) shown << comcall::printTyped(a);
                out() << "event " << name << '(' << shown.join(QStringLiteral(", ")) << ")\n";
                out().flush();
            });
            plat::com::connectEvents(object, sink);
        }
        for (const Step& step : steps) {
            if (step.waitSeconds >= 0) {
                const QString key = step.name.toLower();
                // Sleeps until an event arrives or the time is up (a timer holds at most INT_MAX ms).
                const QDeadlineTimer deadline(std::chrono::seconds(step.waitSeconds));
                QEventLoop loop;
                QTimer wake;
                wake.setSingleShot(true);
                QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
                waiting = &loop;
                while (arrived.value(key) <= taken.value(key) && !deadline.hasExpired()) {
                    wake.start(int(std::min<qint64>(deadline.remainingTime(), std::numeric_limits<int>::max())));
                    loop.exec();
                }
                waiting = nullptr;
                if (arrived.value(key) <= taken.value(key)) {
                    out().flush();
                    QTextStream(stderr) << "comcall: no " << step.name << " within " << step.waitSeconds << " s\n";
                    return ExitTimedOut;
                }
                ++taken[key];
                continue;
            }
            std::vector<plat::Variant> callArgs;
            std::vector<size_t> byRef;
            for (const QString& text : step.args) {
                QString value = text;
                if (step.kind != plat::CallKind::PropertyLet && step.kind != plat::CallKind::PropertySet &&
                    value.startsWith(QLatin1String("ref:"))) {
                    value = value.mid(4);
                    byRef.push_back(callArgs.size());
                }
                if (step.kind == plat::CallKind::PropertySet) {
                    const QString prog = value.startsWith(QLatin1String("obj:")) ? value.mid(4) : value;
                    callArgs.push_back(plat::Variant(makeObject(prog)));
                    continue;
                }
                auto v = comcall::parseTyped(value, makeObject);
                if (!v) return usage(QStringLiteral("\"%1\" is not a typed value").arg(text));
                callArgs.push_back(std::move(*v));
            }
            const plat::Variant result = object->invoke(step.name, step.kind, callArgs);
            if (step.kind == plat::CallKind::PropertyLet || step.kind == plat::CallKind::PropertySet) continue;
            out() << comcall::printTyped(result) << '\n';
            for (size_t i : byRef) out() << "ref:" << comcall::printTyped(callArgs[i]) << '\n';
            out().flush();
        }
    } catch (const plat::AutoError& e) {
        out().flush();
        QTextStream err(stderr);
        err << "error " << e.number() << " [" << e.source() << "] " << e.description() << "\n";
        return 2;
    }
    out().flush();
    return 0;
}
