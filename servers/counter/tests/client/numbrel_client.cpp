// A client program for the tests: creates a Numbrel.clsVell, starts it and answers its pings in
// the way its mode says, printing what it gets; commands on standard input drive it further.
//
//   numbrel_client [--mode answer|yes|silent|nosink|busy] [--stop-after N] [--key TEXT] [--ms N]
//                  [--no-start]
//     answer   sets the PingBack argument to True      yes     calls YesImStillActive instead
//     silent   handles PingBack and answers nothing     nosink  connects no handler at all
//     busy     sets ImBusy and answers nothing          --stop-after N: answers N pings, then none
//
// Prints "server <pid>" once the object is made, "started" after StartMeUp, "ping <n>" for each
// ping. Commands, one a line: "count" (prints "count <n>"), "key <text>" (sets KeyedIdName,
// prints "key"), "start" (StartMeUp, prints "started"), "pings" (prints "pings <n>"). A failed
// call prints "error <number>". Ends at the end of its input.
#include <plat/com/com.h>
#include <plat/rpc/client.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>

using namespace plat;

namespace {

void say(const QString& line) {
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

Variant callOn(IDispatch* o, const char* name, CallKind kind, std::vector<Variant> args = {}) {
    return o->invoke(QString::fromUtf8(name), kind, args);
}

// Runs one step; a failure is printed, not fatal.
void attempt(const std::function<void()>& step) {
    try {
        step();
    } catch (const AutoError& e) {
        say(QStringLiteral("error %1").arg(e.number()));
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QString mode = QStringLiteral("answer"), key;
    int stopAfter = -1;
    int32_t ms = 0;
    bool start = true;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args.at(i);
        const QString next = i + 1 < args.size() ? args.at(i + 1) : QString();
        if (a == QLatin1String("--mode"))
            mode = next, ++i;
        else if (a == QLatin1String("--stop-after"))
            stopAfter = next.toInt(), ++i;
        else if (a == QLatin1String("--key"))
            key = next, ++i;
        else if (a == QLatin1String("--ms"))
            ms = next.toInt(), ++i;
        else if (a == QLatin1String("--no-start"))
            start = false;
        else {
            std::fprintf(stderr, "numbrel_client: unknown argument %s\n", qPrintable(a));
            return 1;
        }
    }

    rpc::enableLocalServers();
    ObjectRef vell;
    try {
        vell = com::createObject(QStringLiteral("Numbrel.clsVell"));
    } catch (const AutoError& e) {
        std::fprintf(stderr, "numbrel_client: error %d %s\n", e.number(), qPrintable(e.description()));
        return 2;
    }
    IDispatch* raw = vell.get(); // the handler must not own the object it answers

    int pings = 0;
    if (mode != QLatin1String("nosink")) {
        auto sink = std::make_shared<com::EventSink>();
        sink->on(QStringLiteral("PingBack"), [&, raw](VBool& stillActive) {
            ++pings;
            say(QStringLiteral("ping %1").arg(pings));
            if (stopAfter >= 0 && pings > stopAfter) return;
            if (mode == QLatin1String("answer")) stillActive = kTrue;
            if (mode == QLatin1String("yes")) attempt([&] { callOn(raw, "YesImStillActive", CallKind::Method); });
        });
        com::connectEvents(vell, sink);
    }

    attempt([&] {
        say(QStringLiteral("server %1").arg(callOn(raw, "UsageInstance", CallKind::Method).toLong()));
        if (mode == QLatin1String("busy")) callOn(raw, "ImBusy", CallKind::PropertyLet, {Variant(true)});
        if (!key.isNull()) callOn(raw, "KeyedIdName", CallKind::PropertyLet, {Variant(key)});
        if (ms != 0) callOn(raw, "Milliseconds", CallKind::PropertyLet, {Variant(ms)});
        if (start) {
            callOn(raw, "StartMeUp", CallKind::Method);
            say(QStringLiteral("started"));
        }
    });

    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buf[512];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n <= 0) {
            input.setEnabled(false);
            QCoreApplication::quit();
            return;
        }
        pending.append(buf, size_t(n));
        for (size_t eol; (eol = pending.find('\n')) != std::string::npos;) {
            const QString line = QString::fromStdString(pending.substr(0, eol));
            pending.erase(0, eol + 1);
            attempt([&] {
                if (line == QLatin1String("count"))
                    say(QStringLiteral("count %1").arg(callOn(raw, "UsageCount", CallKind::Method).toLong()));
                else if (line.startsWith(QLatin1String("key "))) {
                    callOn(raw, "KeyedIdName", CallKind::PropertyLet, {Variant(line.mid(4))});
                    say(QStringLiteral("key"));
                } else if (line == QLatin1String("start")) {
                    callOn(raw, "StartMeUp", CallKind::Method);
                    say(QStringLiteral("started"));
                } else if (line == QLatin1String("pings"))
                    say(QStringLiteral("pings %1").arg(pings));
            });
        }
    });
    return QCoreApplication::exec();
}
