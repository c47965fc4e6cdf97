// comcall on a desktop whose settings lead Qt to Wayland, where an X display answers: it draws on
// X (Qt here has no Wayland plugin, and would end the program with a signal) and says nothing of
// Wayland.
#include "comcall_run.h"
#include "real_display.h"

#include <gtest/gtest.h>

namespace {

using ComcallOnX = RealDisplayTest;

TEST_F(ComcallOnX, QtLedToWaylandDrawsOnX) {
    struct Case {
        const char* what;
        const char* platform; // QT_QPA_PLATFORM; null: not set
        bool waylandSession;  // WAYLAND_DISPLAY and XDG_SESSION_TYPE=wayland
    } cases[] = {
        {"pointed at Wayland", "wayland", true},
        {"pointed at Wayland, then X", "wayland;xcb", true},
        {"a Wayland session", nullptr, true},
        {"pointed at X", "xcb", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // DISPLAY names the test's X server.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (c.platform) env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(c.platform));
        if (c.waylandSession) {
            env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-0"));
            env.insert(QStringLiteral("XDG_SESSION_TYPE"), QStringLiteral("wayland"));
        }
        const testenv::ComcallRun r = testenv::comcall({"OrmletSample.Calc", "--call", "Add", "i4:2"}, env);
        EXPECT_EQ(r.exit, 0) << r.err.toStdString();
        EXPECT_EQ(r.out.toStdString(), "i4:3\n");
        EXPECT_EQ(r.err.toStdString(), "");
    }
}

} // namespace
