// A stand-in for the programs around a clipboard hand-over, run by the keeper test on its own
// X server:
//   put KEEPER TEXT    copies TEXT (plain and rich) through the kit as our programs do and ends;
//                      prints the keeper's process id (0: none started)
//   read               prints the clipboard's plain text and rich text, each in base64
//   take TEXT          another program: copies TEXT with Qt alone and ends
//   manager            a clipboard manager: owns its selection, answers every request with
//                      nothing, prints "ready" and runs until it is ended
#include <plat/clipboard.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int put(int argc, char** argv) {
    if (argc < 4) return 2;
    {
        QGuiApplication app(argc, argv);
        plat::ui::setClipboardKeeperProgram(QString::fromLocal8Bit(argv[2]));
        const QString text = QString::fromUtf8(argv[3]);
        plat::ui::clipboard().clear();
        plat::ui::clipboard().setText(text);
        plat::ui::clipboard().setRtf("{\\rtf1\\ansi " + text.toUtf8() + "\\par}");
    }
    std::printf("%lld\n", static_cast<long long>(plat::ui::clipboardKeeperPid()));
    return 0;
}

int readClipboard(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    const QByteArray text = mime ? mime->text().toUtf8() : QByteArray();
    const QByteArray rtf = mime ? mime->data(QStringLiteral("text/rtf")) : QByteArray();
    std::printf("%s\n%s\n", text.toBase64().constData(), rtf.toBase64().constData());
    return 0;
}

int take(int argc, char** argv) {
    if (argc < 3) return 2;
    QGuiApplication app(argc, argv);
    QGuiApplication::clipboard()->setText(QString::fromUtf8(argv[2]));
    return QGuiApplication::clipboard()->ownsClipboard() ? 0 : 1;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : XCB_NONE;
    std::free(r);
    return a;
}

int manager() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (!c || xcb_connection_has_error(c)) return 1;
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
    const xcb_atom_t selection = atom(c, "CLIPBOARD_MANAGER");
    xcb_set_selection_owner(c, window, selection, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool ours = owner && owner->owner == window;
    std::free(owner);
    if (!ours) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        if ((e->response_type & 0x7F) == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<xcb_selection_request_event_t*>(e);
            xcb_selection_notify_event_t notify{};
            notify.response_type = XCB_SELECTION_NOTIFY;
            notify.time = request->time;
            notify.requestor = request->requestor;
            notify.selection = request->selection;
            notify.target = request->target;
            notify.property = XCB_NONE;
            xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&notify));
            xcb_flush(c);
        }
        std::free(e);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (!std::strcmp(mode, "put")) return put(argc, argv);
    if (!std::strcmp(mode, "read")) return readClipboard(argc, argv);
    if (!std::strcmp(mode, "take")) return take(argc, argv);
    if (!std::strcmp(mode, "manager")) return manager();
    return 2;
}
