#include <plat/ui/display.h>

#include <QCoreApplication>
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

QString notAnswering(const QString& name) { return QStringLiteral("the X display %1 does not answer").arg(name); }

// Why the X display cannot be drawn on: it does not answer the connection within
// kDisplayAnswerMs, or it has no screen of the number the name asks for (Qt would end the process
// with a signal). Empty when it can. The connection is made on a thread of its own, since
// xcb_connect waits for the server's answer as long as the connection stays open; past the bound
// the thread is left to that wait, detached, and holds nothing the program needs to end.
QString xDisplayProblem(const QString& name) {
    struct Attempt {
        std::mutex mutex;
        std::condition_variable done;
        std::optional<QString> problem;
    };
    auto attempt = std::make_shared<Attempt>();
    std::thread([attempt, name] {
        int screen = 0;
        xcb_connection_t* c = xcb_connect(name.toLocal8Bit().constData(), &screen);
        // Asked for the screen, xcb refuses a connection to one the server does not have.
        const int error = xcb_connection_has_error(c);
        QString problem;
        if (error == XCB_CONN_CLOSED_INVALID_SCREEN)
            problem = QStringLiteral("the X display %1 has no screen %2").arg(name).arg(screen);
        else if (error != 0)
            problem = notAnswering(name);
        xcb_disconnect(c);
        const std::lock_guard<std::mutex> lock(attempt->mutex);
        attempt->problem = problem;
        attempt->done.notify_one();
    }).detach();
    std::unique_lock<std::mutex> lock(attempt->mutex);
    if (!attempt->done.wait_for(lock, std::chrono::milliseconds(kDisplayAnswerMs),
                                [&] { return attempt->problem.has_value(); }))
        return notAnswering(name);
    return *attempt->problem;
}

struct Check {
    QString problem;     // why there is no display; empty: there is one, or Qt is left to find it
    QByteArray platform; // a platform for Qt to take instead of its own choice; empty: none
};

// A platform as Qt reads it from the list: the name before its options ("xcb:nograb"), in any case.
QString platformName(const QString& entry) { return entry.section(u':', 0, 0).toLower(); }

// Walks the platform list as Qt would, but bounds the wait on X: X and Wayland entries need the X
// display, and where it does not answer the next other entry is the platform (Qt itself would
// wait for ever on a frozen X server before falling back).
Check check(int argc, char** argv) {
    const QStringList platforms =
        orEnvironment(qtOption(argc, argv, "-platform"), "QT_QPA_PLATFORM").split(u';', Qt::SkipEmptyParts);
    const auto isX = [](const QString& p) { return platformName(p).startsWith(QLatin1String("xcb")); };
    const auto needsX = [&](const QString& p) {
        return isX(p) || platformName(p).startsWith(QLatin1String("wayland"));
    };
    const auto other = std::find_if_not(platforms.begin(), platforms.end(), needsX);
    // A list that begins with another platform was chosen on purpose and is left to Qt.
    if (other == platforms.begin() && other != platforms.end()) return {};
    const QString display = orEnvironment(qtOption(argc, argv, "-display"), "DISPLAY");
    const QString problem = display.isEmpty() ? QStringLiteral("DISPLAY is not set") : xDisplayProblem(display);
    if (problem.isEmpty()) {
        // Qt tries Wayland first where the list does not begin with X (without a list, in a
        // Wayland session).
        if (platforms.isEmpty() || !isX(platforms.first())) return {QString(), "xcb"};
        return {};
    }
    // Passing over X, the program is without a display as it is without a list; one that runs
    // on takes the platform the list falls back to.
    if (other != platforms.end()) return {problem, QStringList(other, platforms.end()).join(u';').toLocal8Bit()};
    return {problem, "offscreen"};
}

// Adds Qt's option for the platform to the arguments, for the application object to take out
// again.
void addPlatformArgument(int& argc, char**& argv, const QByteArray& platform) {
    static char platformOption[] = "-platform";
    static QByteArray platformName;
    static std::vector<char*> arguments;
    platformName = platform;
    arguments.assign(argv, argv + argc);
    arguments.insert(arguments.end(), {platformOption, platformName.data(), nullptr});
    argc += 2;
    argv = arguments.data();
}

} // namespace

QString displayProblem(int argc, char** argv) { return check(argc, argv).problem; }

bool prepareDisplay(int& argc, char**& argv, WithoutDisplay without) {
    const Check found = check(argc, argv);
    if (!found.problem.isEmpty() && without == WithoutDisplay::End) {
        const QString program = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
        std::fprintf(stderr, "%s: no display to show its windows on: %s\n", qPrintable(program),
                     qPrintable(found.problem));
        return false;
    }
    g_missing = found.problem;
    if (!found.platform.isEmpty()) addPlatformArgument(argc, argv, found.platform);
    return true;
}

QString missingDisplay() { return g_missing; }

bool reportUnseenWindow(const QString& title, const QString& text) {
    if (g_missing.isEmpty()) return false;
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    const QString window =
        title.isEmpty() ? QStringLiteral("the window") : QStringLiteral("the window \"%1\"").arg(title);
    QString said = QStringLiteral("%1: %2 cannot be shown: %3\n").arg(program, window, g_missing);
    if (!text.isEmpty()) said += text + u'\n';
    std::fputs(said.toLocal8Bit().constData(), stderr);
    return true;
}

} // namespace plat::ui
