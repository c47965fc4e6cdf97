/*
 * Edits two window-manager list properties of a window straight on the X server, through the xcb
 * connection Qt already holds. One adds a state atom to _NET_WM_STATE and the other removes a type
 * atom from _NET_WM_WINDOW_TYPE. Each reads the atom list, changes it in memory and writes the
 * whole list back. It makes no write when nothing would change. Both return quietly off X11, or
 * when the window or an atom cannot be had.
 */
#include "x11.h"

#include <QGuiApplication>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace plat::ui::detail {

xcb_connection_t* x11Connection() {
    // qGuiApp is null without a GUI application, and the X11 interface is null on other platforms.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

namespace {
// With onlyIfExisting the server does not create the atom, and an unknown name gives XCB_NONE; a
// failed request gives XCB_NONE as well.
xcb_atom_t internAtom(xcb_connection_t* c, const char* name, bool onlyIfExisting) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, onlyIfExisting ? 1 : 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = r ? r->atom : XCB_NONE;
    // xcb replies are malloc'd and are the caller's to free.
    std::free(r);
    return atom;
}

// The atoms of a window's atom-list property; empty when it has none.
std::vector<xcb_atom_t> atomList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property) {
    std::vector<xcb_atom_t> atoms;
    // Reads from offset 0 up to 1024 32-bit units of the property, typed ATOM.
    if (xcb_get_property_reply_t* r =
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr)) {
        // A property of another type or format reads as an empty list.
        if (r->format == 32 && r->type == XCB_ATOM_ATOM) {
            const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            // The value length is in bytes, so it is divided by the atom size to give the count.
            atoms.assign(data, data + xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t)));
        }
        std::free(r);
    }
    return atoms;
}

void setAtomList(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, const std::vector<xcb_atom_t>& atoms) {
    // Replace mode writes the whole list, with the count in 32-bit elements.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32, uint32_t(atoms.size()),
                        atoms.data());
    // Flushed so the change reaches the server before the window is mapped.
    xcb_flush(c);
}
} // namespace

xcb_atom_t existingAtom(xcb_connection_t* c, const char* name) { return internAtom(c, name, true); }

void addInitialWindowState(QWidget* window, const char* state) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window) return;
    // winId() creates the native window if it does not exist yet.
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t states = internAtom(c, "_NET_WM_STATE", false);
    // The added state is interned and created if needed, since it must exist to be stored.
    const xcb_atom_t added = internAtom(c, state, false);
    if (!id || states == XCB_NONE || added == XCB_NONE) return;
    // The list holds what was asked for before (by Qt or by us); the state joins it once.
    std::vector<xcb_atom_t> atoms = atomList(c, id, states);
    // A state already in the list is not added again, and the property is not rewritten.
    if (std::find(atoms.begin(), atoms.end(), added) != atoms.end()) return;
    atoms.push_back(added);
    setAtomList(c, id, states, atoms);
}

void removeWindowType(QWidget* window, const char* type) {
    xcb_connection_t* c = x11Connection();
    if (!c || !window) return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t types = internAtom(c, "_NET_WM_WINDOW_TYPE", false);
    // A type name never interned on the server cannot be in any window's list, so there is nothing
    // to remove.
    const xcb_atom_t removed = existingAtom(c, type);
    if (!id || types == XCB_NONE || removed == XCB_NONE) return;
    std::vector<xcb_atom_t> atoms = atomList(c, id, types);
    // std::remove moves the atoms that are kept to the front and leaves every copy of the removed
    // type behind them.
    const auto kept = std::remove(atoms.begin(), atoms.end(), removed);
    // No copy found: the property is not rewritten.
    if (kept == atoms.end()) return;
    atoms.erase(kept, atoms.end());
    setAtomList(c, id, types, atoms);
}

} // namespace plat::ui::detail
