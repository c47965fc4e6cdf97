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

int main(int argc, char** argv) {
    testenv::isolate();
    ::testing::InitGoogleTest(&argc, argv);
#ifdef ORMLET_TEST_X11
    realdisplay::start();
#endif
    int result = 0;
    {
        TestApp app(argc, argv);
        result = RUN_ALL_TESTS();
    }
#ifdef ORMLET_TEST_X11
    // The application's connection ends before its server does.
    realdisplay::stop();
#endif
    return result;
}
