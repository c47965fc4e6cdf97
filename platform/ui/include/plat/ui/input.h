#pragma once
// Mouse buttons, shift keys and key codes as the system's window events number them.
#include <QPoint>
#include <Qt>
#include <plat/ui/export.h>

class QKeyEvent;
class QWidget;

namespace plat::ui {

namespace button {
inline constexpr int Left = 1, Right = 2, Middle = 4;
}
namespace shiftkey {
inline constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}

// One button (the one pressed or released).
PLAT_UI_EXPORT int buttonCode(Qt::MouseButton button);
// The buttons held, as a bit set.
PLAT_UI_EXPORT int buttonsCode(Qt::MouseButtons buttons);
PLAT_UI_EXPORT int shiftCode(Qt::KeyboardModifiers modifiers);
// The virtual-key code of a key event (letters 65-90, digits 48-57, arrows 37-40, F1 112, ...);
// 0 for a key without one.
PLAT_UI_EXPORT int keyCode(const QKeyEvent* event);
PLAT_UI_EXPORT int keyCode(int qtKey);

// Emulated button input for a control's own surface. The desktop's input is never injected (that
// would press the user's real button): injectButton posts a synthetic left press or release at
// the pointer to `surface` alone, queued like system input. From an injected press until a left
// release there (injected or real) the surface holds an emulated capture, in which the pointer
// leaving it reaches it first as a move at the pointer, as moves outside a captured window do.
PLAT_UI_EXPORT void injectButton(QWidget* surface, bool down);
// The window holding the mouse capture: the emulated holder, else a widget that grabbed the
// mouse; null when none.
PLAT_UI_EXPORT QWidget* captureHolder();
// Ends the surface's emulated capture and drops its injected input not yet delivered (a control
// hidden or destroyed while the button counts as down).
PLAT_UI_EXPORT void releaseCapture(QWidget* surface);
// Where the pointer is on the screen, as the last mouse input told.
PLAT_UI_EXPORT QPoint pointerPos();

// How far the pointer must move with the button held before a drag starts, in twips (the
// application's start-drag distance, which tests may set through QStyleHints).
PLAT_UI_EXPORT double dragDistanceTwips();

} // namespace plat::ui
