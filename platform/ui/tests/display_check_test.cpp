// The display check a program makes before its application object: it finds the display missing
// where Qt would end the process with a signal or wait for ever, Wayland without X included, and
// leaves every other choice to Qt.
#include <plat/ui/display.h>

#include <plat/ui/colordialog.h>
#include <plat/ui/form.h>
#include <plat/ui/messagebox.h>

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
        // Qt reads a platform's name in any case, and before its options.
        {"pointed at X in capitals", "XCB", nullptr, nullptr, {}, "DISPLAY is not set"},
        {"-platform Wayland with an option",
         nullptr,
         refusing.constData(),
         nullptr,
         {"-platform", "Wayland:opt=1"},
         "does not answer"},
        // Passing over X on the way to another platform is being without a display.
        {"X, then offscreen", "xcb;offscreen", nullptr, nullptr, {}, "DISPLAY is not set"},
        {"Wayland, then offscreen", "wayland;offscreen", refusing.constData(), nullptr, {}, "does not answer"},
        // Qt is left to check what it was pointed at.
        {"offscreen platform", "offscreen", nullptr, nullptr, {}, nullptr},
        {"-platform offscreen", nullptr, nullptr, nullptr, {"-platform", "offscreen"}, nullptr},
        {"--platform offscreen over X", "xcb", nullptr, nullptr, {"--platform", "offscreen"}, nullptr},
        {"offscreen in capitals", "OFFSCREEN", nullptr, nullptr, {}, nullptr},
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

// The platform that the check adds to a program's arguments for Qt; empty when it adds none.
std::string addedPlatform(plat::ui::WithoutDisplay without = plat::ui::WithoutDisplay::End) {
    char program[] = "program";
    char* given[] = {program, nullptr};
    int argc = 1;
    char** argv = given;
    if (!plat::ui::prepareDisplay(argc, argv, without)) return "(ends)";
    return argc == 3 && argv[1] == std::string("-platform") ? argv[2] : "";
}

// A program that exists to show windows ends where a list passes over X as where no list is
// given; a list that begins with another platform is left to Qt.
TEST(DisplayCheck, AListThatPassesOverXEndsAProgramThatShowsWindows) {
    const QByteArray refusing = HeldDisplay::refusing().name().toLatin1();
    struct Case {
        const char* what;
        const char* platform; // QT_QPA_PLATFORM
        const char* display;  // DISPLAY
        const char* added;    // the platform the arguments get
    } cases[] = {
        {"X, then offscreen; no display", "xcb;offscreen", nullptr, "(ends)"},
        {"X, then offscreen; X does not answer", "xcb;offscreen", refusing.constData(), "(ends)"},
        {"Wayland, X, then minimal; X does not answer", "wayland;xcb;minimal", refusing.constData(), "(ends)"},
        {"offscreen first", "offscreen;xcb", refusing.constData(), ""},
        {"X alone; X does not answer", "xcb", refusing.constData(), "(ends)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::ScopedEnvironment env;
        env.set({{"QT_QPA_PLATFORM", c.platform}, {"DISPLAY", c.display}});
        EXPECT_EQ(addedPlatform(), c.added);
    }
}

// Run as a child of the next test: the check of a display whose server takes the connection and
// never answers.
TEST(DisplayCheckChild, GivesUpOnAFrozenDisplay) {
    const QByteArray frozen = qgetenv("DISPLAYTEST_FROZEN");
    if (frozen.isEmpty()) GTEST_SKIP() << "only run as a child of AFrozenDisplayDoesNotAnswer";
    testenv::ScopedEnvironment env;
    env.set({{"QT_QPA_PLATFORM", nullptr}, {"DISPLAY", frozen.constData()}});
    EXPECT_EQ(problemWith({}).toStdString(), "the X display " + frozen.toStdString() + " does not answer");
    env.set({{"QT_QPA_PLATFORM", "xcb;offscreen"}});
    EXPECT_EQ(problemWith({}).toStdString(), "the X display " + frozen.toStdString() + " does not answer");
    EXPECT_EQ(addedPlatform(), "(ends)");
}

TEST(DisplayCheck, AFrozenDisplayDoesNotAnswer) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAYTEST_FROZEN"), HeldDisplay::frozen().name());
    auto child = childtest::start("DisplayCheckChild.GivesUpOnAFrozenDisplay", env);
    QByteArray out;
    // The child waits kDisplayAnswerMs; one that waits for ever is not waited for.
    EXPECT_TRUE(childtest::passed(*child, &out)) << out.toStdString();
}

// Run as a child of the next test (running offscreen lasts for the rest of the process): without a
// display, a program that runs on goes offscreen through Qt's argument, its environment stays as it
// was for the programs it starts, and it asks nobody anything.
TEST(DisplayCheckChild, RunsOffscreenWithoutADisplay) {
    if (qgetenv("DISPLAYTEST_UNSEEN").isEmpty()) GTEST_SKIP() << "only run as a child of WithoutADisplay";
    {
        testenv::ScopedEnvironment env;
        env.set({{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", nullptr}});
        char program[] = "program", option[] = "--keep";
        char* given[] = {program, option, nullptr};
        int argc = 2;
        char** argv = given;
        // Started by a person it ends, its arguments as they were.
        EXPECT_FALSE(plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::End));
        EXPECT_EQ(argc, 2);
        EXPECT_EQ(argv, given);
        EXPECT_EQ(plat::ui::missingDisplay().toStdString(), "");

        ASSERT_TRUE(plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::RunOffscreen));
        ASSERT_EQ(argc, 4);
        EXPECT_STREQ(argv[1], "--keep");
        EXPECT_STREQ(argv[2], "-platform");
        EXPECT_STREQ(argv[3], "offscreen");
        EXPECT_EQ(argv[4], nullptr);
        EXPECT_EQ(plat::ui::missingDisplay().toStdString(), "DISPLAY is not set");
        EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), "wayland");
    }
    // A list that falls back from X: the platform it falls back to, and still no display.
    const QByteArray refusing = HeldDisplay::refusing().name().toLatin1();
    const struct {
        const char* what;
        const char* platform; // QT_QPA_PLATFORM
        const char* display;  // DISPLAY
        const char* added;    // the platform the arguments get
        std::string missing;
    } lists[] = {
        {"Wayland, X, then minimal; X does not answer", "wayland;xcb;minimal", refusing.constData(), "minimal",
         "the X display " + refusing.toStdString() + " does not answer"},
        {"X, then offscreen; no display", "xcb;offscreen", nullptr, "offscreen", "DISPLAY is not set"},
    };
    for (const auto& c : lists) {
        SCOPED_TRACE(c.what);
        testenv::ScopedEnvironment env;
        env.set({{"QT_QPA_PLATFORM", c.platform}, {"DISPLAY", c.display}});
        EXPECT_EQ(addedPlatform(plat::ui::WithoutDisplay::RunOffscreen), c.added);
        EXPECT_EQ(plat::ui::missingDisplay().toStdString(), c.missing);
    }
    EXPECT_EQ(plat::ui::msgBox(QStringLiteral("Replace the file?"), plat::ui::mb::YesNo, QStringLiteral("Saving")),
              plat::ui::mb::No);
    plat::ui::CustomColors custom{};
    EXPECT_FALSE(plat::ui::colorDialogs().choose(nullptr, 0xFF, false, custom).has_value());
    QWidget form;
    form.setWindowTitle(QStringLiteral("Options"));
    EXPECT_TRUE(plat::ui::showForm(&form, plat::ui::Modality::Modal, nullptr));
    EXPECT_FALSE(form.isVisible());
}

TEST(DisplayCheck, WithoutADisplay) {
    QProcessEnvironment env;
    env.insert(QStringLiteral("DISPLAYTEST_UNSEEN"), QStringLiteral("1"));
    auto child = childtest::start("DisplayCheckChild.RunsOffscreenWithoutADisplay", env);
    QByteArray out;
    // A modal loop that waits for a person does not end; it is not waited for past the bound.
    EXPECT_TRUE(childtest::passed(*child, &out)) << out.toStdString();
    for (const char* said : {"the window \"Saving\" cannot be shown: DISPLAY is not set\nReplace the file?",
                             "the window \"Options\" cannot be shown: DISPLAY is not set"})
        EXPECT_TRUE(out.contains(said)) << said << " not in:\n" << out.toStdString();
}

} // namespace
