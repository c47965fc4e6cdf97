// The display check on a real X display: the display answers within the bound whatever leads Qt
// to X or Wayland, and the program is pointed at X where its platform list does not begin with X.
#include <plat/ui/display.h>

#include "real_display.h"
#include "scoped_environment.h"

#include <vector>

namespace {

using DisplayCheckOnX = RealDisplayTest;

TEST_F(DisplayCheckOnX, AnAnsweringDisplayIsDrawnOnThroughX) {
    const QByteArray server = qgetenv("DISPLAY");
    const QByteArray firstScreen = server + ".0";
    struct Case {
        const char* what;
        const char* platform; // QT_QPA_PLATFORM
        const char* wayland;  // WAYLAND_DISPLAY
        const char* display;  // DISPLAY; the -display argument names the server where this is null
        bool pointedAtX;      // "-platform xcb" added
    } cases[] = {
        {"nothing set", nullptr, nullptr, server.constData(), true},
        {"pointed at X", "xcb", nullptr, server.constData(), false},
        {"a Wayland display", nullptr, "wayland-0", server.constData(), true},
        {"pointed at Wayland", "wayland", "wayland-0", server.constData(), true},
        {"pointed at Wayland, then X", "wayland;xcb", "wayland-0", server.constData(), true},
        {"pointed at X, then Wayland", "xcb;wayland", "wayland-0", server.constData(), false},
        {"-display names it", nullptr, nullptr, nullptr, true},
        {"pointed at X in capitals", "XCB", nullptr, server.constData(), false},
        {"pointed at X, then offscreen", "xcb;offscreen", nullptr, server.constData(), false},
        {"its first screen named", nullptr, nullptr, firstScreen.constData(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::ScopedEnvironment env;
        env.set({{"QT_QPA_PLATFORM", c.platform}, {"WAYLAND_DISPLAY", c.wayland}, {"DISPLAY", c.display}});
        std::vector<char*> given{const_cast<char*>("program")};
        if (!c.display) given.insert(given.end(), {const_cast<char*>("-display"), const_cast<char*>(server.data())});
        const int count = int(given.size());
        given.push_back(nullptr);
        int argc = count;
        char** argv = given.data();
        EXPECT_EQ(plat::ui::displayProblem(argc, argv).toStdString(), "");
        ASSERT_TRUE(plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::End));
        if (!c.pointedAtX) {
            EXPECT_EQ(argc, count);
            continue;
        }
        ASSERT_EQ(argc, count + 2);
        EXPECT_STREQ(argv[count], "-platform");
        EXPECT_STREQ(argv[count + 1], "xcb");
    }
}

// Qt ends the process with a signal on a display whose server answers but has no such screen:
// that display is no display, as one that does not answer.
TEST_F(DisplayCheckOnX, AScreenTheServerDoesNotHaveIsNoDisplay) {
    const QByteArray display = qgetenv("DISPLAY") + ".5";
    const std::string problem = "the X display " + display.toStdString() + " has no screen 5";
    struct Case {
        const char* what;
        const char* platform;    // QT_QPA_PLATFORM
        const char* environment; // DISPLAY
        const char* argument;    // -display
    } cases[] = {
        {"DISPLAY names it", nullptr, display.constData(), nullptr},
        {"-display names it", nullptr, nullptr, display.constData()},
        {"pointed at X", "xcb", display.constData(), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::ScopedEnvironment env;
        env.set({{"QT_QPA_PLATFORM", c.platform}, {"DISPLAY", c.environment}});
        std::vector<char*> given{const_cast<char*>("program")};
        if (c.argument) given.insert(given.end(), {const_cast<char*>("-display"), const_cast<char*>(c.argument)});
        int argc = int(given.size());
        given.push_back(nullptr);
        char** argv = given.data();
        EXPECT_EQ(plat::ui::displayProblem(argc, argv).toStdString(), problem);
        EXPECT_FALSE(plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::End));
    }
}

} // namespace
