#include <plat/ui/display.h>

#include <QFileInfo>
#include <QStringList>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace plat::ui {
namespace {

QString g_missing;

// The value of one of Qt's own options ("-platform offscreen", also with two dashes); null when
// it is not given.
QString qtOption(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i) {
        const char* a = argv[i];
        if (a[0] == '-' && a[1] == '-') ++a;
        if (std::strcmp(a, name) == 0) return QString::fromLocal8Bit(argv[i + 1]);
    }
    return {};
}

QString orEnvironment(const QString& option, const char* variable) {
    return option.isNull() ? qEnvironmentVariable(variable) : option;
}

// Whether the X display answers the connection within kDisplayAnswerMs. The connection is made
// on a thread of its own, since xcb_connect waits for the server's answer as long as the
// connection stays open; past the bound the thread is left to that wait, detached, and holds
// nothing the program needs to end.
bool xDisplayAnswers(const QString& name) {
    struct Attempt {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<bool> answered;
    };
    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, display = name.toStdString()] {
        xcb_connection_t* c = xcb_connect(display.c_str(), nullptr);
        const bool answered = xcb_connection_has_error(c) == 0;
        xcb_disconnect(c);
        const std::lock_guard<std::mutex> lock(attempt->mutex);
        attempt->answered = answered;
        attempt->done.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(attempt->mutex);
    return attempt->done.wait_for(lock, std::chrono::milliseconds(kDisplayAnswerMs), [&] {
        return attempt->answered.has_value();
    }) && *attempt->answered;
}

struct Check {
    QString problem;
    bool pointAtX = false; // the X display answers and the platform list does not begin with X
};

Check check(int argc, char** argv) {
    const QStringList platforms =
        orEnvironment(qtOption(argc, argv, "-platform"), "QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    const auto isX = [](const QString& p) { return p.startsWith(QLatin1String("xcb")); };
    const bool onlyXOrWayland = std::all_of(platforms.begin(), platforms.end(), [&](const QString& p) {
        return isX(p) || p.startsWith(QLatin1String("wayland"));
    });
    if (!onlyXOrWayland) return {};
    const QString display = orEnvironment(qtOption(argc, argv, "-display"), "DISPLAY");
    if (display.isEmpty()) return {QStringLiteral("DISPLAY is not set")};
    if (!xDisplayAnswers(display)) return {QStringLiteral("the X display %1 does not answer").arg(display)};
    // Qt tries Wayland first where the list does not begin with X (without a list, in a Wayland
    // session).
    return {QString(), platforms.isEmpty() || !isX(platforms.first())};
}

// Adds one of Qt's options to the arguments, for the application object to take out again.
void addPlatformArgument(int& argc, char**& argv, char* platform) {
    static char platformOption[] = "-platform";
    static std::vector<char*> arguments;
    arguments.assign(argv, argv + argc);
    arguments.insert(arguments.end(), {platformOption, platform, nullptr});
    argc += 2;
    argv = arguments.data();
}

} // namespace

QString displayProblem(int argc, char** argv) { return check(argc, argv).problem; }

bool prepareDisplay(int& argc, char**& argv, WithoutDisplay without) {
    const Check found = check(argc, argv);
    if (found.pointAtX) {
        static char xcb[] = "xcb";
        addPlatformArgument(argc, argv, xcb);
        return true;
    }
    if (found.problem.isEmpty()) return true;
    if (without == WithoutDisplay::End) {
        const QString program = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
        std::fprintf(stderr, "%s: no display to show its windows on: %s\n", qPrintable(program),
                     qPrintable(found.problem));
        return false;
    }
    g_missing = found.problem;
    static char offscreen[] = "offscreen";
    addPlatformArgument(argc, argv, offscreen);
    return true;
}

QString missingDisplay() { return g_missing; }

} // namespace plat::ui
