#include "test_env.h"

#include <gtest/gtest.h>

#ifdef ORMLET_TEST_GUI
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

#ifdef ORMLET_TEST_X11
#include "real_display.h"
#endif

namespace {
// ctest shows a program that ends with this code as skipped (SKIP_RETURN_CODE in cmake/OrmletTesting.cmake).
constexpr int SkippedExitCode = 77;

// A program whose tests were all skipped did not run; one that needs the installed set-up (a display, the
// design fonts) did not run as a whole when any of them skipped, since each skip there is a missing piece.
bool skippedAsAWhole(const ::testing::UnitTest& unit) {
    if (unit.failed_test_count() > 0 || unit.skipped_test_count() == 0) return false;
    return unit.successful_test_count() == 0 || qEnvironmentVariableIsSet("ORMLET_TEST_NEEDS_SETUP");
}
} // namespace

int main(int argc, char** argv) {
    testenv::isolate();
    // Run by hand, a test program draws off screen as under ctest (cmake/OrmletTesting.cmake),
    // whatever display the shell has; the real-display tests point it at their own X server.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
#ifdef ORMLET_TEST_X11
    realdisplay::start();
#endif
    int result = 0;
    {
        TestApp app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    if (result == 0 && skippedAsAWhole(*::testing::UnitTest::GetInstance())) result = SkippedExitCode;
#ifdef ORMLET_TEST_X11
    // The application's connection ends before its server does.
    realdisplay::stop();
#endif
    return result;
}
