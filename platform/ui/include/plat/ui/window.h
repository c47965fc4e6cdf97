#pragma once
#include <plat/ui/export.h>
// Places and sizes of windows and controls in twips, the screen, window state, keep-on-top,
// bringing a window forward and the redraw switch.
class QWidget;

namespace plat::ui {

struct PLAT_UI_EXPORT TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// The primary screen's size in twips.
PLAT_UI_EXPORT double screenWidth();
PLAT_UI_EXPORT double screenHeight();

// The smallest size the desktop lets a user drag a framed window to (the minimum tracking size,
// 136 by 39 pixels at 96 pixels per inch), in twips. A window restored any smaller could not be
// seen or reached.
PLAT_UI_EXPORT double minimumWindowWidth();
PLAT_UI_EXPORT double minimumWindowHeight();

// A window's outer rectangle on the screen (frame included), or a control's rectangle in its
// parent's client area; in twips.
PLAT_UI_EXPORT TwipsRect twipsRect(const QWidget* widget);
// Moves and sizes a window (outer rectangle) or a control, rounding to whole pixels. A negative
// width or height fails: nothing changes and false is returned.
PLAT_UI_EXPORT bool setTwipsRect(QWidget* widget, const TwipsRect& rect);
PLAT_UI_EXPORT bool moveTwips(QWidget* widget, double left, double top);
// A window's client area (inside its frame) in twips.
PLAT_UI_EXPORT double clientWidth(const QWidget* window);
PLAT_UI_EXPORT double clientHeight(const QWidget* window);

// Centres a window on the primary screen without changing its size:
// left = (screen width - window width) / 2, top = (screen height - window height) / 2.
PLAT_UI_EXPORT void centreOnScreen(QWidget* window);

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
PLAT_UI_EXPORT WindowState windowState(const QWidget* window);
PLAT_UI_EXPORT void setWindowState(QWidget* window, WindowState state);

// Makes a window topmost or not. The flag is changed only when it differs, since changing it
// re-creates the native window and so re-activates it. Either way the window is shown and
// raised above the windows of its kind, keeping its place and size.
PLAT_UI_EXPORT void keepOnTop(QWidget* window, bool onTop);
PLAT_UI_EXPORT bool isOnTop(const QWidget* window);

// Shows a window, raises it and asks for it to become the active window.
PLAT_UI_EXPORT void bringToFront(QWidget* window);

// The redraw switch of a window: off, nothing of it is painted; on again, it is painted once.
PLAT_UI_EXPORT void setRedraw(QWidget* widget, bool on);

} // namespace plat::ui
