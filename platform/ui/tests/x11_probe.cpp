// Stand-ins for the programs around a clipboard hand-over and a drag between programs, run by
// the X11 test on its own X server:
//   put KEEPER TEXT    copies TEXT (plain and rich) through the kit as our programs do and ends;
//                      prints the keeper's process id (0: none started)
//   read               prints the clipboard's plain text and rich text, each in base64
//   take TEXT          another program: copies TEXT with Qt alone and ends
//   manager            a clipboard manager: owns its selection, answers every request with
//                      nothing, prints "ready" and runs until it is ended
//   dragsource TEXT    a window at (0, 0), 200 x 100, that drags TEXT (plain and rich) through
//                      the kit when the mouse moves over it with the left button held, and closes
//                      itself when the drag ends; prints "ready", then "done" and the effect
//   droptarget         a one-line text box at (300, 0), 200 x 40; prints "ready", then the text
//                      that arrives, in base64, and ends
#include <plat/ui/clipboard.h>
#include <plat/ui/dragdrop.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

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
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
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
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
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

void ready(QWidget& w) {
    w.show();
    if (QTest::qWaitForWindowExposed(&w)) std::printf("ready\n");
    std::fflush(stdout);
}

class DragSourceWindow : public QWidget {
public:
    explicit DragSourceWindow(QString text) : text_(std::move(text)) {
        setAttribute(Qt::WA_DeleteOnClose); // the drag's origin goes as the window closes
        QObject::connect(&source_, &plat::ui::DragSource::completed, this, [this](int effect) {
            std::printf("done %d\n", effect);
            std::fflush(stdout);
            close();
        });
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (!(e->buttons() & Qt::LeftButton) || started_) return;
        started_ = true;
        source_.drag(this, [this](plat::ui::DragData& data) {
            data.setText(text_);
            data.setRtf("{\\rtf1\\ansi " + text_.toUtf8() + "\\par}");
        });
    }

private:
    QString text_;
    plat::ui::DragSource source_;
    bool started_ = false;
};

int dragSource(int argc, char** argv) {
    if (argc < 3) return 2;
    QApplication app(argc, argv);
    auto* w = new DragSourceWindow(QString::fromUtf8(argv[2]));
    w->setGeometry(0, 0, 200, 100);
    ready(*w);
    return app.exec();
}

int dropTarget(int argc, char** argv) {
    QApplication app(argc, argv);
    QLineEdit box;
    box.setGeometry(300, 0, 200, 40);
    QObject::connect(&box, &QLineEdit::textChanged, [](const QString& text) {
        std::printf("%s\n", text.toUtf8().toBase64().constData());
        std::fflush(stdout);
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    });
    ready(box);
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "";
    if (!std::strcmp(mode, "put")) return put(argc, argv);
    if (!std::strcmp(mode, "read")) return readClipboard(argc, argv);
    if (!std::strcmp(mode, "take")) return take(argc, argv);
    if (!std::strcmp(mode, "manager")) return manager();
    if (!std::strcmp(mode, "dragsource")) return dragSource(argc, argv);
    if (!std::strcmp(mode, "droptarget")) return dropTarget(argc, argv);
    return 2;
}
