/*
 * Runs one Xvfb for the test program and drives it from outside. start keeps the display name in
 * file-wide state and points this process's Qt at it, or keeps in g_reason why it failed; stop
 * destroys the server. Input is sent through xdotool and properties are read with xprop, and both
 * run with DISPLAY set to that server. showActive and waitUntil run the Qt event loop, so that the
 * events the server sends reach the widgets. start must run before the application exists, because
 * Qt chooses its platform from the environment when the application is created.
 */
#include "real_display.h"

#include "xvfb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace realdisplay {
namespace {
std::unique_ptr<testdisplay::Xvfb> g_server;
// The reason is not empty before start runs, so until a server is running every RealDisplayTest
// skips and says why.
QString g_reason = QStringLiteral("the X server was not started");
QString g_display;

// xdotool speaks through the X test extension: the server sees the same input a keyboard and mouse give.
void xdotool(const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), g_display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xdotool"), arguments);
    // Failing to start is taken to mean the program is not installed.
    if (!p.waitForStarted(10000))
        ADD_FAILURE() << "xdotool (package xdotool) is needed";
    else if (!p.waitForFinished(20000) || p.exitCode() != 0)
        ADD_FAILURE() << "xdotool " << arguments.join(u' ').toStdString() << ": "
                      << p.readAllStandardError().toStdString();
    // Let the server's events reach the application.
    QApplication::processEvents();
}

// Maps the widget-local point to screen coordinates for xdotool's mousemove, and callers append
// their click. For example, a widget at global (100, 50) and the point (10, 20) give "mousemove
// 110 70".
QStringList at(QWidget* widget, QPoint point) {
    const QPoint global = widget->mapToGlobal(point);
    return {QStringLiteral("mousemove"), QString::number(global.x()), QString::number(global.y())};
}
} // namespace

void start() {
    g_server = std::make_unique<testdisplay::Xvfb>();
    // An empty name means Xvfb did not come up; its failure text becomes the reason, and the
    // server object is dropped.
    if (g_server->name().isEmpty()) {
        g_reason = g_server->failure();
        g_server.reset();
        return;
    }
    g_display = g_server->name();
    qputenv("DISPLAY", g_display.toLatin1());
    qputenv("QT_QPA_PLATFORM", "xcb");
    qunsetenv("XAUTHORITY");
    qunsetenv("QT_SCALE_FACTOR");
    // An empty reason is what tells unavailableReason's callers that the server runs.
    g_reason.clear();
}

void stop() { g_server.reset(); }

QString unavailableReason() { return g_reason; }

bool showActive(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
    // Exposure is awaited first and activation after it, each with its own 10 s limit.
    if (!QTest::qWaitForWindowExposed(window, 10000)) return false;
    return QTest::qWaitForWindowActive(window, 10000);
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    // done() is checked before the clock, so a condition that already holds succeeds even when
    // timeoutMs is 0. The wait can run past timeoutMs by at most one round of event processing and
    // sleep.
    while (!done()) {
        if (clock.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QTest::qSleep(5);
    }
    return true;
}

void keys(const QStringList& strokes) {
    // xdotool waits 30 ms between strokes.
    QStringList arguments{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")};
    xdotool(arguments + strokes);
}

void moveTo(QWidget* widget, QPoint point) { xdotool(at(widget, point)); }

void click(QWidget* widget, QPoint point, int button) {
    xdotool(at(widget, point) + QStringList{QStringLiteral("click"), QString::number(button)});
}

void doubleClick(QWidget* widget, QPoint point, int button) {
    // The pointer moves first, then two clicks are sent 80 ms apart.
    xdotool(at(widget, point) + QStringList{QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                                            QStringLiteral("--delay"), QStringLiteral("80"), QString::number(button)});
}

QStringList atomProperty(QWidget* window, const char* property) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), g_display);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral("xprop"),
            {QStringLiteral("-id"), QString::number(window->winId()), QString::fromLatin1(property)});
    // This also fails when xprop could not start at all, and the failure is reported as the
    // program being missing.
    if (!p.waitForFinished(10000)) {
        ADD_FAILURE() << "xprop (package x11-utils) is needed";
        return {};
    }
    // "_NET_WM_STATE(ATOM) = _NET_WM_STATE_MODAL, _NET_WM_STATE_SKIP_TASKBAR"
    const QString line = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    // "_NET_WM_STATE(ATOM) = A, B" gives {"A", "B"}; output without " = ", as for a property that
    // is not set, gives an empty list.
    const qsizetype equals = line.indexOf(QStringLiteral(" = "));
    if (equals < 0) return {};
    QStringList names = line.mid(equals + 3).split(u',', Qt::SkipEmptyParts);
    for (QString& n : names) n = n.trimmed();
    return names;
}

} // namespace realdisplay
