// window_clock: starts a program on the X display and prints, in milliseconds, the time from its
// start to the first drawing into its first top-level window (the window is visible with its
// contents), then ends the program.
//
//   window_clock PROGRAM [ARGUMENT...]
//
// Without a window manager every top-level window is a child of the root window: the clock
// watches the root for new children and their first damage, so it needs nothing of the program.
#include <plat/ui/display.h>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

int fail(const char* what) {
    std::fprintf(stderr, "window_clock: %s\n", what);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) return fail("usage: window_clock PROGRAM [ARGUMENT...]");
    // A display that takes the connection and never answers would hold xcb_connect for ever.
    if (const QString problem = plat::ui::displayProblem(1, argv); !problem.isEmpty()) return fail(qPrintable(problem));
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) return fail("no X display");
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;

    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(x, &xcb_damage_id);
    if (!damage || !damage->present) return fail("the X server has no DAMAGE extension");
    Reply<xcb_damage_query_version_reply_t> version(
        xcb_damage_query_version_reply(x, xcb_damage_query_version(x, 1, 1), nullptr), &std::free);
    if (!version) return fail("DAMAGE does not answer");

    const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, screen->root, XCB_CW_EVENT_MASK, &events);
    xcb_flush(x);
    // The watch is in place before the program starts.
    Reply<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr), &std::free);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) return fail("cannot start the program");
    if (child == 0) {
        execvp(argv[1], argv + 1);
        std::perror("window_clock: exec");
        _exit(127);
    }

    double shown = -1;
    bool ended = false;
    while (shown < 0 && !ended && msSince(start) < 60000) {
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        poll(&fd, 1, 50);
        while (xcb_generic_event_t* e = xcb_poll_for_event(x)) {
            const uint8_t type = e->response_type & 0x7F;
            if (type == XCB_CREATE_NOTIFY) {
                // Damage of every new top-level window; a window that is never shown reports none.
                const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(e);
                if (!created->override_redirect)
                    xcb_damage_create(x, xcb_generate_id(x), created->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                xcb_flush(x);
            } else if (type == damage->first_event + XCB_DAMAGE_NOTIFY && shown < 0) {
                shown = msSince(start);
            }
            std::free(e);
        }
        if (xcb_connection_has_error(x)) break;
        int status = 0;
        ended = shown < 0 && waitpid(child, &status, WNOHANG) == child;
    }
    if (ended) return fail("the program ended before it showed a window");
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    xcb_disconnect(x);
    if (shown < 0) return fail("no window within a minute, or the X connection broke");
    std::printf("%.1f\n", shown);
    return 0;
}
