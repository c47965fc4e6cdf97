#include <plat/ui/display.h>

#include <QFileInfo>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstring>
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

bool xDisplayAnswers(const QString& name) {
    xcb_connection_t* c = xcb_connect(name.toLocal8Bit().constData(), nullptr);
    const bool answers = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return answers;
}

} // namespace

QString displayProblem(int argc, char** argv) {
    const QString platform = orEnvironment(qtOption(argc, argv, "-platform"), "QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb"))) return {};
    const QString display = orEnvironment(qtOption(argc, argv, "-display"), "DISPLAY");
    if (!display.isEmpty() && xDisplayAnswers(display)) return {};
    // Not pointed at X, Qt may take a Wayland display instead.
    if (platform.isEmpty() && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return {};
    if (display.isEmpty()) return QStringLiteral("DISPLAY is not set");
    return QStringLiteral("the X display %1 does not answer").arg(display);
}

bool prepareDisplay(int& argc, char**& argv, WithoutDisplay without) {
    const QString problem = displayProblem(argc, argv);
    if (problem.isEmpty()) return true;
    if (without == WithoutDisplay::End) {
        const QString program = argc > 0 ? QFileInfo(QString::fromLocal8Bit(argv[0])).fileName() : QString();
        std::fprintf(stderr, "%s: no display to show its windows on: %s\n", qPrintable(program), qPrintable(problem));
        return false;
    }
    g_missing = problem;
    // Qt's own option, which the application object takes out of the arguments again. The
    // environment stays as it is: the programs this one starts look for a display themselves.
    static char platformOption[] = "-platform";
    static char offscreen[] = "offscreen";
    static std::vector<char*> arguments;
    arguments.assign(argv, argv + argc);
    arguments.insert(arguments.end(), {platformOption, offscreen, nullptr});
    argc += 2;
    argv = arguments.data();
    return true;
}

QString missingDisplay() { return g_missing; }

} // namespace plat::ui
