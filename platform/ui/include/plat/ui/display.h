#pragma once
// The display a program shows its windows on, checked before the application object exists: Qt
// ends the process with a signal (abort) when it cannot reach the display it is pointed at, and
// waits for ever on an X server that takes the connection and never answers. Every program of
// ours that makes a QApplication or QGuiApplication makes this check first (the test programs
// excepted: they run on the offscreen platform or on an X server of their own):
//
//   int main(int argc, char** argv) {
//       if (!plat::ui::prepareDisplay(argc, argv, plat::ui::WithoutDisplay::End)) return 1;
//       QApplication app(argc, argv);
//       ...
//
// Qt's platform is the -platform argument, else QT_QPA_PLATFORM: a list separated by ';' that Qt
// tries in turn, X ("xcb") when there is none. Our programs draw on X: the window services speak
// it, a Wayland desktop provides it through its X server, and Qt here has no Wayland plugin. So a
// list of X and Wayland platforms alone ("xcb", "wayland", "wayland;xcb", none) needs an X display
// (the -display argument, else DISPLAY) that answers within kDisplayAnswerMs; a Wayland display
// without one counts as no display. A list that begins with any other platform (offscreen,
// minimal, vnc...) was chosen on purpose and is left to Qt; one that falls back from X to another
// ("xcb;offscreen") is, where X does not answer, without a display as a program without a list
// is, and a program that runs on goes on to the platform it falls back to. Qt reads platform
// names in any case ("XCB"), and an X display named with a screen its server does not have
// (":0.5") is no display either.
#include <plat/ui/export.h>

#include <QString>

namespace plat::ui {

// How long an X display may take to answer the connection; past it, it counts as not answering.
inline constexpr int kDisplayAnswerMs = 5000;

// Why the program has no display: "DISPLAY is not set", "the X display :99 does not answer",
// "the X display :0.5 has no screen 5".
// Empty when the X display answers, and when the platform is left to Qt.
PLAT_UI_EXPORT QString displayProblem(int argc, char** argv);

enum class WithoutDisplay {
    End,          // a program that exists to show windows: it says why on stderr and ends
    RunOffscreen, // a program that serves or draws without windows: it runs on without a display
};

// Checks the display before the application object exists and, without one, does what `without`
// says: false when the program is to end, with a non-zero status (the reason is on stderr).
// Running offscreen, the program's windows are drawn where nobody sees them (missingDisplay).
// The choice is made through Qt's arguments, which the application object takes out again, never
// through the environment: a program started by this one makes its own check. Where the X display
// answers and the list does not begin with X, the arguments point Qt at X ("-platform xcb");
// without a display, at offscreen, or at the platform a list falls back to from X.
PLAT_UI_EXPORT bool prepareDisplay(int& argc, char**& argv, WithoutDisplay without);

// Why the program runs without a display, or empty when it has one: a window it shows now would
// be seen by nobody.
PLAT_UI_EXPORT QString missingDisplay();

// A window that waits for a person (a modal form, a message box, a dialog) would wait for ever
// where nobody sees it. True when the program runs without a display: it then says on stderr that
// the window `title` cannot be shown, with `text` when given, and the caller goes on as if the
// window had been closed at once.
PLAT_UI_EXPORT bool reportUnseenWindow(const QString& title, const QString& text = QString());

} // namespace plat::ui
