#include "frmOrmlet.h"
#include "globals.h"
#include "modGtoP.h"
#include "modWpos.h"

#include "test_env.h"

#include <plat/ui/colors.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/window.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <gtest/gtest.h>

namespace {

// The windows below load with a settings file of their own.
class FreshSettings : public ::testing::Environment {
public:
    void SetUp() override {
        gAppName = QStringLiteral("Ormlet");
        gIniPath = testenv::freshDir(QStringLiteral("data")) + QStringLiteral("/Ormlet.ini");
    }
};
const auto* const kFreshSettings = ::testing::AddGlobalTestEnvironment(new FreshSettings);

TEST(SysColorToRGB, RgbStaysAndSystemColoursComeFromTheTable) {
    plat::ui::resetSysColors();
    plat::ui::setSysColor(plat::ui::syscolor::Window, 0xFFFFFF);
    plat::ui::setSysColor(plat::ui::syscolor::WindowText, 0x123456);
    struct Case {
        uint32_t ole;
        int32_t rgb;
    };
    const Case cases[] = {
        {0x80000005u, 0xFFFFFF},                                            // window background
        {0x80000008u, 0x123456},                                            // window text
        {0x00FF00FFu, 0xFF00FF},                                            // an RGB colour
        {0x00000000u, 0},        {0x00FFFFFFu, 0xFFFFFF}, {0x800000FFu, 0}, // no such system colour
        {0xFF000005u, 0xFFFFFF},                                            // only the low 24 bits name the colour
    };
    for (const Case& c : cases) {
        const int32_t ole = int32_t(c.ole);
        EXPECT_EQ(SysColorToRGB(ole), c.rgb) << std::hex << c.ole;
    }
    // The table as it is at the time of the call.
    plat::ui::setSysColor(plat::ui::syscolor::Window, 0x000080);
    EXPECT_EQ(SysColorToRGB(int32_t(0x80000005u)), 0x000080);
    plat::ui::resetSysColors();
}

// Counts the activations a window goes through, and the times it was hidden (changing the
// topmost state makes the native window anew, which hides the window and activates it again).
class ActivationCounter : public QObject {
public:
    int count = 0;
    int hidden = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate) ++count;
        if (e->type() == QEvent::Hide) ++hidden;
        return false;
    }
};

void settle(int ms = 200) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

TEST(KeepOnTop, SetsAndClearsTheTopmostStateKeepingTheWindowShown) {
    frmOrmlet w;
    w.show();
    const QRect place = w.geometry();
    KeepOnTop(&w, true);
    EXPECT_TRUE(plat::ui::isOnTop(&w));
    EXPECT_TRUE(w.isVisible());
    KeepOnTop(&w, false);
    EXPECT_FALSE(plat::ui::isOnTop(&w));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry().size(), place.size());
    KeepOnTop(nullptr, true); // no window: nothing happens
}

TEST(MainWindowActivation, KeepsTheWindowOnTopWithoutActivatingItAgainAndAgain) {
    frmOrmlet w;
    ActivationCounter counter;
    w.installEventFilter(&counter);
    w.mKeepOnTop = true;
    w.show();
    w.activateWindow();
    settle();
    ASSERT_GE(counter.count, 1);
    EXPECT_TRUE(plat::ui::isOnTop(&w));
    const int afterFirst = counter.count;
    settle();
    EXPECT_EQ(counter.count, afterFirst); // no activation loop
    EXPECT_LE(afterFirst, 2);

    // Activations that find the state as it should be leave the native window alone.
    counter.hidden = 0;
    QWidget other;
    for (int i = 0; i < 3; ++i) {
        other.show();
        other.activateWindow();
        settle(50);
        w.activateWindow();
        settle(50);
    }
    EXPECT_EQ(counter.hidden, 0);
    EXPECT_TRUE(plat::ui::isOnTop(&w));

    // Another window takes the topmost state away; the next activation gives it back.
    other.activateWindow();
    settle();
    plat::ui::keepOnTop(&w, false);
    w.activateWindow();
    settle();
    EXPECT_TRUE(plat::ui::isOnTop(&w));

    // Keep-on-top turned off: the next activation makes it a normal window.
    w.mKeepOnTop = false;
    other.activateWindow();
    settle();
    const int before = counter.count;
    w.activateWindow();
    settle();
    EXPECT_FALSE(plat::ui::isOnTop(&w));
    EXPECT_LE(counter.count - before, 2);
    settle();
    EXPECT_LE(counter.count - before, 2);
}

TEST(MainWindowActivation, AppliesTheToolbarStyleOfTheFlatSetting) {
    for (bool flat : {true, false}) {
        gFlatBar = flat;
        frmOrmlet w;
        w.show();
        w.activateWindow();
        settle(100);
        for (auto* bar : w.tbOrmlets) {
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->toolbarStyle(), flat ? plat::ui::ToolbarStyle::Flat : plat::ui::ToolbarStyle::Standard);
        }
    }
    gFlatBar = false;
}

TEST(MainWindow, SharedInstanceIsMadeOnceAndReleasedWhenTheWindowCloses) {
    EXPECT_EQ(frmOrmlet::sharedIfAny(), nullptr);
    frmOrmlet& first = frmOrmlet::shared();
    EXPECT_EQ(&frmOrmlet::shared(), &first);
    EXPECT_EQ(first.windowTitle(), "Ormlet Character Map");
    first.show();
    first.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(frmOrmlet::sharedIfAny(), nullptr);
}

} // namespace
