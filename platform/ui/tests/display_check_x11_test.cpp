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

} // namespace
