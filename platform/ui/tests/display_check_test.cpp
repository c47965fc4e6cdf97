// The display check a program makes before its application object: it finds the display missing
// where Qt would end the process with a signal, and leaves every other choice to Qt.
#include <plat/ui/display.h>

#include "private_bus.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <vector>

namespace {

// Sets environment variables (null: removes them) and puts them back as they were.
class ScopedEnvironment {
public:
    ~ScopedEnvironment() {
        for (const auto& [name, value] : saved_) value ? qputenv(name, *value) : qunsetenv(name);
    }
    void set(const char* name, const char* value) {
        if (!saved_.count(name))
            saved_[name] = qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt;
        value ? qputenv(name, value) : qunsetenv(name);
    }

private:
    std::map<const char*, std::optional<QByteArray>> saved_;
};

TEST(DisplayCheck, FindsTheDisplayMissingOnlyWhereQtWouldFailToReachIt) {
    const QByteArray silent = testbus::noDisplays().back().display.toLatin1();
    struct Case {
        const char* what;
        const char* platform; // QT_QPA_PLATFORM
        const char* display;  // DISPLAY
        const char* wayland;  // WAYLAND_DISPLAY
        std::vector<const char*> arguments;
        const char* problem; // null: none
    } cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, {}, "DISPLAY is not set"},
        {"a display that does not answer", nullptr, silent.constData(), nullptr, {}, "does not answer"},
        {"pointed at X without a display", "xcb", nullptr, nullptr, {}, "DISPLAY is not set"},
        {"pointed at X, a Wayland display", "xcb", nullptr, "wayland-0", {}, "DISPLAY is not set"},
        {"-display that does not answer",
         nullptr,
         nullptr,
         nullptr,
         {"-display", silent.constData()},
         "does not answer"},
        // Qt is left to check what it was pointed at.
        {"offscreen platform", "offscreen", nullptr, nullptr, {}, nullptr},
        {"-platform offscreen", nullptr, nullptr, nullptr, {"-platform", "offscreen"}, nullptr},
        {"--platform offscreen over X", "xcb", nullptr, nullptr, {"--platform", "offscreen"}, nullptr},
        {"a Wayland display", nullptr, nullptr, "wayland-0", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnvironment env;
        env.set("QT_QPA_PLATFORM", c.platform);
        env.set("DISPLAY", c.display);
        env.set("WAYLAND_DISPLAY", c.wayland);
        std::vector<char*> argv{const_cast<char*>("program")};
        for (const char* a : c.arguments) argv.push_back(const_cast<char*>(a));
        const QString problem = plat::ui::displayProblem(int(argv.size()), argv.data());
        if (c.problem)
            EXPECT_TRUE(problem.contains(QLatin1String(c.problem))) << problem.toStdString();
        else
            EXPECT_EQ(problem.toStdString(), "");
    }
}

} // namespace
