// clipkeeper: serves the clipboard contents that a program of ours left when it ended, until
// another program takes the clipboard; then it ends.
//
//   clipkeeper FORMAT SIZE [FORMAT SIZE]...
//
// Each FORMAT is a MIME type and SIZE the number of bytes of its data; the data of the formats
// follow one another on standard input, nothing more. Anything else ends the keeper with 2 before
// it touches the clipboard. Without an X display (see plat/ui/display.h) there is no clipboard to
// serve: it says so and ends with 1.
#include <plat/ui/display.h>

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTimer>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

// More than any character map copies; a keeper never holds more.
constexpr qint64 kMostBytes = qint64(64) << 20;

struct Format {
    QString type;
    qint64 size = 0;
};

bool parse(int argc, char** argv, std::vector<Format>& formats) {
    if (argc < 3 || argc % 2 == 0) return false;
    qint64 total = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString type = QString::fromUtf8(argv[i]);
        bool ok = false;
        const qint64 size = QByteArray(argv[i + 1]).toLongLong(&ok);
        if (type.isEmpty() || !type.contains(u'/') || !ok || size < 0) return false;
        total += size;
        if (total > kMostBytes) return false;
        formats.push_back({type, size});
    }
    return true;
}

// The client that owns the clipboard on the X server, XCB_NONE when nobody does.
xcb_window_t clipboardOwner(xcb_connection_t* c, xcb_atom_t clipboard) {
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    const xcb_window_t owner = r ? r->owner : XCB_NONE;
    std::free(r);
    return owner;
}

// Whether we still own the clipboard. On X11 the server is asked: Qt's own note of ownership
// misses a program that takes the clipboard and ends before we hear of it.
std::function<bool()> ownershipCheck(QClipboard* clipboard) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (xcb_connection_t* c = x11 ? x11->connection() : nullptr) {
        static const char kName[] = "CLIPBOARD";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(kName)), kName), nullptr);
        const xcb_atom_t atom = r ? r->atom : XCB_NONE;
        std::free(r);
        const xcb_window_t mine = atom != XCB_NONE ? clipboardOwner(c, atom) : XCB_NONE;
        if (mine != XCB_NONE) return [c, atom, mine] { return clipboardOwner(c, atom) == mine; };
    }
    return [clipboard] { return clipboard->ownsClipboard(); };
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Format> formats;
    if (!parse(argc, argv, formats)) {
        std::fputs("usage: clipkeeper FORMAT SIZE [FORMAT SIZE]... < data\n", stderr);
        return 2;
    }
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) return 2;
    std::vector<std::pair<QString, QByteArray>> contents;
    for (const Format& f : formats) {
        QByteArray bytes = in.read(f.size);
        if (bytes.size() != f.size) return 2;
        contents.emplace_back(f.type, std::move(bytes));
    }
    if (!in.read(1).isEmpty()) return 2;
    in.close();

    // Qt reads no options of ours: the arguments are done with.
    int qtArgc = 1;
    char** qtArgv = argv;
    if (!plat::ui::prepareDisplay(qtArgc, qtArgv, plat::ui::WithoutDisplay::End)) return 1;
    QGuiApplication app(qtArgc, qtArgv);
    QClipboard* clipboard = QGuiApplication::clipboard();
    auto* mime = new QMimeData;
    for (const auto& [type, bytes] : contents) {
        if (type == QLatin1String("text/plain"))
            mime->setText(QString::fromUtf8(bytes));
        else
            mime->setData(type, bytes);
    }
    clipboard->setMimeData(mime);
    if (!clipboard->ownsClipboard()) return 1;
    const std::function<bool()> owned = ownershipCheck(clipboard);
    auto check = [owned] {
        if (!owned()) QCoreApplication::quit();
    };
    QObject::connect(clipboard, &QClipboard::changed, &app, check);
    // Also now and then, in case the desktop tells nobody of a new owner.
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, check);
    poll.start(2000);
    return app.exec();
}
