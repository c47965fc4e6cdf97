#pragma once
// What the tests of Pellora's window objects share: mouse clicks on a control, and a fixture that
// checks that a test leaves no window open and no object alive.
#include <Tamblin/clsFADA.h>
#include <plat/com/com.h>
#include <plat/ui/colors.h>
#include <plat/ui/units.h>

#include <QApplication>
#include <QMouseEvent>
#include <gtest/gtest.h>

namespace pellora_tests {

// Runs the deletions that closed windows left for the event loop.
inline void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// A press and a release of `button` at `at` in `widget`.
inline void click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}
inline void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton) {
    click(widget, widget->rect().center(), button);
}

// Around each test of a window object: the design resolution and the file helper the windows ask
// about sound files (a global object that lives on). A fixture's TearDown drops its own object
// first, then calls closeAndCheck.
template <class Form>
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ui::setPixelsPerInch(96);
        plat::com::globalObject(Tamblin::CLSID_clsFADA);
        liveBefore = plat::com::detail::liveObjects().load();
    }
    // Closes the windows of the kind still open; every object the test made must be gone then.
    void closeAndCheck(const char* what) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Form*>(w)) w->close();
        flushDeletes();
        EXPECT_EQ(plat::com::detail::liveObjects().load(), liveBefore) << what << " was left behind";
        plat::ui::resetSysColors();
        plat::ui::setPixelsPerInch(0);
    }

    long liveBefore = 0;
};

} // namespace pellora_tests
