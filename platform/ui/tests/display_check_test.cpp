// The display check a program makes before its application object: it finds the display missing
// where Qt would end the process with a signal or wait for ever, Wayland without X included, and
// leaves every other choice to Qt.
#include <plat/ui/display.h>

#include "child_test.h"
#include "no_display.h"
#include "scoped_environment.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testdisplay::HeldDisplay;

QString problemWith(const std::vector<const char*>& arguments) {
    std::vector<char*> argv{const_cast<char*>("program")};
    for (const char* a : arguments) argv.push_back(const_cast<char*>(a));
    return plat::ui::displayProblem(int(argv.size()), argv.data());
}

TEST(DisplayCheck, FindsTheDisplayMissingOnlyWhereQtWouldFailToReachIt) {
    const QByteArray refusing = HeldDisplay::refusing().name().toLatin1();
    struct Case {
        const char* what;
        const char* platform; // QT_QPA_PLATFORM
        const char* display;  // DISPLAY
        const char* wayland;  // WAYLAND_DISPLAY
        std::vector<const char*> arguments;
        const char* problem; // null: none
    } cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, {}, "DISPLAY is not set"},
        {"DISPLAY empty", nullptr, "", nullptr, {}, "DISPLAY is not set"},
        {"a display that does not answer", nullptr, refusing.constData(), nullptr, {}, "does not answer"},
        {"pointed at X without a display", "xcb", nullptr, nullptr, {}, "DISPLAY is not set"},
        {"pointed at X, a Wayland display", "xcb", nullptr, "wayland-0", {}, "DISPLAY is not set"},
        {"-display that does not answer",
         nullptr,
         nullptr,
         nullptr,
         {"-display", refusing.constData()},
         "does not answer"},
        // A Wayland display stands in for no X display: the programs draw on X.
        {"a Wayland display", nullptr, nullptr, "wayland-0", {}, "DISPLAY is not set"},
        {"a Wayland display, X does not answer", nullptr, refusing.constData(), "wayland-0", {}, "does not answer"},
        {"pointed at Wayland", "wayland", nullptr, "wayland-0", {}, "DISPLAY is not set"},
        {"pointed at Wayland, then X", "wayland;xcb", refusing.constData(), "wayland-0", {}, "does not answer"},
        {"-platform wayland-egl", nullptr, nullptr, "wayland-0", {"-platform", "wayland-egl"}, "DISPLAY is not set"},
        // Qt is left to check what it was pointed at.
        {"offscreen platform", "offscreen", nullptr, nullptr, {}, nullptr},
        {"-platform offscreen", nullptr, nullptr, nullptr, {"-platform", "offscreen"}, nullptr},
        {"--platform offscreen over X", "xcb", nullptr, nullptr, {"--platform", "offscreen"}, nullptr},
        {"a list Qt falls back along", "xcb;offscreen", nullptr, nullptr, {}, nullptr},
        {"VNC", "vnc", nullptr, "wayland-0", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::ScopedEnvironment env;
        env.set({{"QT_QPA_PLATFORM", c.platform}, {"DISPLAY", c.display}, {"WAYLAND_DISPLAY", c.wayland}});
        const QString problem = problemWith(c.arguments);
        if (c.problem)
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
        else
            EXPECT_EQ(problem.toStdString(), "");
    }
}

// Without a display, a program that runs on goes offscreen through Qt's argument, and its
// environment stays as it was for the programs it starts.
TEST(DisplayCheck, RunningOffscreenIsTheProgramsOwnChoice) {
    testenv::ScopedEnvironment env;
    env.set({{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", nullptr}});
    char program[] = "program", option[] = "--keep";
    char* given[] = {program, option, nullptr};
    int argc = 2;
    char** argv = given;
    ASSERT_TRUE(plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::RunOffscreen));
    ASSERT_EQ(argc, 4);
    EXPECT_STREQ(argv[1], "--keep");
    EXPECT_STREQ(argv[2], "-platform");
    EXPECT_STREQ(argv[3], "offscreen");
    EXPECT_EQ(argv[4], nullptr);
    EXPECT_EQ(plat::ui::missingDisplay().toStdString(), "DISPLAY is not set");
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");
    // Started by a person it ends instead, its arguments as they were.
    argc = 2;
    argv = given;
    EXPECT_FALSE(plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::End));
    EXPECT_EQ(argc, 2);
    EXPECT_EQ(argv, given);
}

// Run as a child of the next test: the check of a display whose server takes the connection and
// never answers.
TEST(DisplayCheckChild, GivesUpOnAFrozenDisplay) {
    const QByteArray frozen = qgetenv("DISPLAYTEST_FROZEN");
    if (frozen.isEmpty()) GTEST_SKIP() << "only run as a child of AFrozenDisplayDoesNotAnswer";
    testenv::ScopedEnvironment env;
    env.set({{"QT_QPA_PLATFORM", nullptr}, {"DISPLAY", frozen.constData()}});
    EXPECT_EQ(problemWith({}).toStdString(), "the X display " + frozen.toStdString() + " does not answer");
}

TEST(DisplayCheck, AFrozenDisplayDoesNotAnswer) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAYTEST_FROZEN"), HeldDisplay::frozen().name());
    auto child = childtest::start("DisplayCheckChild.GivesUpOnAFrozenDisplay", env);
    QByteArray out;
    // The child waits kDisplayAnswerMs; one that waits for ever is not waited for.
    EXPECT_TRUE(childtest::passed(*child, &out)) << out.toStdString();
}

} // namespace
