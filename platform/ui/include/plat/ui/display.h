#pragma once
// The display a program shows its windows on, checked before the application object exists: Qt
// ends the process with a signal (abort) when the display it is pointed at does not answer.
//
//   int main(int argc, char** argv) {
//       if (!plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::End)) return 1;
//       QApplication app(argc, argv);
//       ...
#include <plat/ui/export.h>

#include <QString>

namespace plat::ui {

// Why the display Qt would use cannot be reached: "DISPLAY is not set", "the X display :99 does
// not answer". Empty when it answers, and when the program was pointed at a platform other than X
// (QT_QPA_PLATFORM, -platform) or may run on Wayland (WAYLAND_DISPLAY), which Qt checks itself.
PLAT_UI_EXPORT QString displayProblem(int argc, char** argv);

enum class WithoutDisplay {
    End,          // a program for a person: it says why on stderr and ends
    RunOffscreen, // a program that serves other programs: it runs on without a display
};

// Checks the display before the application object exists and, without one, does what `without`
// says: false when the program is to end, with a non-zero status (the reason is on stderr).
// Running offscreen, the program's windows are drawn where nobody sees them (missingDisplay); the
// arguments then carry Qt's option for it, for the application object to take.
PLAT_UI_EXPORT bool prepareDisplay(int& argc, char**& argv, WithoutDisplay without);

// Why the program runs without a display, or empty when it has one: a window it shows now would
// be seen by nobody.
PLAT_UI_EXPORT QString missingDisplay();

} // namespace plat::ui
