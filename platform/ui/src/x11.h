#pragma once
// Inside the kit: the X11 connection of the application and what the kit asks of the X server
// itself where Qt offers no call.
#include <xcb/xcb.h>

class QWidget;

namespace plat::ui::detail {

// The application's connection to the X server; null on any other platform.
xcb_connection_t* x11Connection();

// The atom of a name; XCB_NONE when nobody on the server ever named it.
xcb_atom_t existingAtom(xcb_connection_t* c, const char* name);

// Adds a state to the window-manager states of a top-level window that is about to be mapped
// (_NET_WM_STATE, e.g. "_NET_WM_STATE_SKIP_TASKBAR"). A window manager reads the list when the
// window is mapped; Qt adds its own states to the list then. Nothing on other platforms.
void addInitialWindowState(QWidget* window, const char* state);

// Takes a type out of the window-manager types of a top-level window (_NET_WM_WINDOW_TYPE, e.g.
// "_NET_WM_WINDOW_TYPE_DIALOG"), which a window manager reads when the window is mapped. Qt
// writes the list when it makes the window and when its flags change. Nothing on other platforms.
void removeWindowType(QWidget* window, const char* type);

} // namespace plat::ui::detail
