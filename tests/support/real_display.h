#pragma once
// Tests on an X server of their own (Xvfb) driven with real input through the X test extension,
// for what the offscreen platform cannot show: keys and focus, window-manager hints, fonts, and
// events that reach more than one widget. Programs made with ormlet_add_test(... X11) start the
// server in main() before the application; without it every RealDisplayTest is skipped, saying why.
#include <QPoint>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <functional>

class QWidget;

namespace realdisplay {

// Starts Xvfb (96 dpi) and points Qt at it; called by main() before the application exists.
void start();
// Ends the server; called by main() after the application is gone.
void stop();
// Empty when the server runs, else why it could not start.
QString unavailableReason();

// Shows the window, asks for it to become active and waits until it is exposed and active.
bool showActive(QWidget* window);
// Processes events until done() holds or timeoutMs passes; whether it held.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000);

// Real key strokes to the focused window, by X key names: "Return", "Escape", "space", "Tab", "alt+h".
void keys(const QStringList& strokes);
inline void key(const QString& stroke) { keys({stroke}); }
// Moves the real pointer onto a point of the widget (its own coordinates) and clicks there.
void click(QWidget* widget, QPoint at, int button = 1);
void doubleClick(QWidget* widget, QPoint at, int button = 1);
// Moves the real pointer onto a point of the widget without clicking.
void moveTo(QWidget* widget, QPoint at);

// The names of the atoms in a window's atom-list property, e.g. "_NET_WM_STATE".
QStringList atomProperty(QWidget* window, const char* property);

} // namespace realdisplay

// A test that needs the real display; skipped, with the reason, where Xvfb cannot run.
class RealDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!realdisplay::unavailableReason().isEmpty())
            GTEST_SKIP() << "no X display: " << realdisplay::unavailableReason().toStdString();
    }
};
