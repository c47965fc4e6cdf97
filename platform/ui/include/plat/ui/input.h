#pragma once
// Mouse buttons, shift keys and key codes as the system's window events number them.
#include <Qt>

class QKeyEvent;

namespace plat::ui {

namespace button {
inline constexpr int Left = 1, Right = 2, Middle = 4;
}
namespace shiftkey {
inline constexpr int Shift = 1, Ctrl = 2, Alt = 4;
}

// One button (the one pressed or released).
int buttonCode(Qt::MouseButton button);
// The buttons held, as a bit set.
int buttonsCode(Qt::MouseButtons buttons);
int shiftCode(Qt::KeyboardModifiers modifiers);
// The virtual-key code of a key event (letters 65-90, digits 48-57, arrows 37-40, F1 112, ...);
// 0 for a key without one.
int keyCode(const QKeyEvent* event);
int keyCode(int qtKey);

} // namespace plat::ui
