#pragma once
// A stand-in for the desktop's window manager on the test's X display, for what a window asks of
// the manager as it is mapped (the states of _NET_WM_STATE, which a manager reads then and which
// only a message may change later; the owner of WM_TRANSIENT_FOR, the window types and the frame
// hints). While it lives it takes over the mapping of top-level windows on a connection of its
// own: it notes what each window asks for, maps the window and lets it move and size itself. Link
// the test with xcb.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <xcb/xcb.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace realdisplay {

class WindowManagerStandIn {
public:
    WindowManagerStandIn() : c_(xcb_connect(nullptr, nullptr)) {
        if (xcb_connection_has_error(c_)) return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
        xcb_generic_error_t* error =
            xcb_request_check(c_, xcb_change_window_attributes_checked(c_, root_, XCB_CW_EVENT_MASK, &mask));
        running_ = error == nullptr;
        std::free(error);
        if (!running_) return;
        states_ = atom("_NET_WM_STATE");
        types_ = atom("_NET_WM_WINDOW_TYPE");
        motifHints_ = atom("_MOTIF_WM_HINTS");
        thread_ = std::thread([this] { serve(); });
    }
    ~WindowManagerStandIn() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        xcb_disconnect(c_);
    }

    bool running() const { return running_; }

    // What a window asked for when it was last mapped.
    struct AtMap {
        QStringList states;            // _NET_WM_STATE
        xcb_window_t owner = XCB_NONE; // WM_TRANSIENT_FOR
        QStringList types;             // _NET_WM_WINDOW_TYPE
        QByteArray frame;              // _MOTIF_WM_HINTS as it stands: the frame and its buttons
    };
    // Null when the window was not mapped.
    std::optional<AtMap> atMap(QWidget* window) {
        std::lock_guard<std::mutex> g(lock_);
        const auto found = mapped_.find(xcb_window_t(window->winId()));
        if (found == mapped_.end()) return std::nullopt;
        return found->second;
    }
    // The states the window asked for when it was last mapped; null when it was not.
    std::optional<QStringList> statesAtMap(QWidget* window) {
        const std::optional<AtMap> seen = atMap(window);
        if (!seen) return std::nullopt;
        return seen->states;
    }

private:
    xcb_atom_t atom(const char* name) {
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr);
        const xcb_atom_t a = r ? r->atom : XCB_NONE;
        std::free(r);
        return a;
    }

    QString nameOf(xcb_atom_t a) {
        xcb_get_atom_name_reply_t* r = xcb_get_atom_name_reply(c_, xcb_get_atom_name(c_, a), nullptr);
        if (!r) return {};
        const QString name = QString::fromLatin1(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
        std::free(r);
        return name;
    }

    QStringList atomsOf(xcb_window_t window, xcb_atom_t property) {
        QStringList names;
        xcb_get_property_reply_t* r =
            xcb_get_property_reply(c_, xcb_get_property(c_, 0, window, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
        if (!r) return names;
        if (r->format == 32) {
            const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
            const int count = xcb_get_property_value_length(r) / int(sizeof(xcb_atom_t));
            for (int i = 0; i < count; ++i) names << nameOf(atoms[i]);
        }
        std::free(r);
        return names;
    }

    QByteArray bytesOf(xcb_window_t window, xcb_atom_t property) {
        QByteArray bytes;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024), nullptr);
        if (r)
            bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(r)), xcb_get_property_value_length(r));
        std::free(r);
        return bytes;
    }

    xcb_window_t ownerOf(xcb_window_t window) {
        xcb_window_t owner = XCB_NONE;
        xcb_get_property_reply_t* r = xcb_get_property_reply(
            c_, xcb_get_property(c_, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
        if (r && r->format == 32 && xcb_get_property_value_length(r) == int(sizeof(xcb_window_t)))
            owner = *static_cast<const xcb_window_t*>(xcb_get_property_value(r));
        std::free(r);
        return owner;
    }

    void serve() {
        while (!stop_) {
            xcb_generic_event_t* e = xcb_poll_for_event(c_);
            if (!e) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                continue;
            }
            switch (e->response_type & 0x7f) {
            case XCB_MAP_REQUEST: {
                const xcb_window_t window = reinterpret_cast<xcb_map_request_event_t*>(e)->window;
                const AtMap seen{atomsOf(window, states_), ownerOf(window), atomsOf(window, types_),
                                 bytesOf(window, motifHints_)};
                {
                    std::lock_guard<std::mutex> g(lock_);
                    mapped_[window] = seen;
                }
                xcb_map_window(c_, window);
                break;
            }
            case XCB_CONFIGURE_REQUEST: {
                const auto* r = reinterpret_cast<xcb_configure_request_event_t*>(e);
                // The values go in the order of their bits in the mask.
                std::vector<uint32_t> values;
                const uint16_t m = r->value_mask;
                if (m & XCB_CONFIG_WINDOW_X) values.push_back(uint32_t(r->x));
                if (m & XCB_CONFIG_WINDOW_Y) values.push_back(uint32_t(r->y));
                if (m & XCB_CONFIG_WINDOW_WIDTH) values.push_back(r->width);
                if (m & XCB_CONFIG_WINDOW_HEIGHT) values.push_back(r->height);
                if (m & XCB_CONFIG_WINDOW_BORDER_WIDTH) values.push_back(r->border_width);
                if (m & XCB_CONFIG_WINDOW_SIBLING) values.push_back(r->sibling);
                if (m & XCB_CONFIG_WINDOW_STACK_MODE) values.push_back(r->stack_mode);
                xcb_configure_window(c_, r->window, m, values.data());
                break;
            }
            default: break;
            }
            std::free(e);
            xcb_flush(c_);
        }
    }

    xcb_connection_t* c_;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t states_ = XCB_NONE;
    xcb_atom_t types_ = XCB_NONE;
    xcb_atom_t motifHints_ = XCB_NONE;
    bool running_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex lock_;
    std::map<xcb_window_t, AtMap> mapped_;
};

} // namespace realdisplay
