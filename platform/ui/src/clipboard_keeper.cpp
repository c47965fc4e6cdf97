// Handing the clipboard on when the program ends. On X11 a clipboard belongs to a running client:
// when it ends, its contents go with it unless a clipboard manager saves them (Qt asks the
// manager on its way out). Without a manager, a keeper process of ours takes the contents over.
#include "clipboard_keeper.h"

#include "x11.h"

#include <plat/ui/clipboard.h>

#include <QClipboard>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <signal.h>

namespace plat::ui {
namespace {

using detail::existingAtom;
using detail::x11Connection;

QString g_keeperProgram;
int64_t g_keeperPid = 0;
bool g_arranged = false;

xcb_window_t selectionOwner(xcb_connection_t* c, xcb_atom_t selection) {
    if (selection == XCB_NONE) return XCB_NONE;
    xcb_get_selection_owner_reply_t* r =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const xcb_window_t owner = r ? r->owner : XCB_NONE;
    std::free(r);
    return owner;
}

// Waits (a few seconds at most) until the clipboard has changed hands away from `ours`, so that
// there is no moment without anyone serving it.
void waitUntilTaken(xcb_connection_t* c, xcb_atom_t clipboard, xcb_window_t ours, int64_t keeper) {
    QDeadlineTimer deadline(3000);
    while (!deadline.hasExpired() && selectionOwner(c, clipboard) == ours && ::kill(pid_t(keeper), 0) == 0)
        QThread::msleep(10);
}

// Starts the keeper with the formats and their sizes as arguments and their data on its standard
// input, from a private temporary file that is gone as soon as the keeper holds it open (the
// arguments of a process can be read by every user; the contents must not be).
int64_t startKeeper(const QMimeData& mime) {
    const QString program = clipboardKeeperProgram();
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) return 0;
    QTemporaryFile data(QDir::tempPath() + QStringLiteral("/clipboard-XXXXXX"));
    if (!data.open()) return 0;
    QStringList arguments;
    for (const QString& format : mime.formats()) {
        const QByteArray bytes = mime.data(format);
        if (data.write(bytes) != bytes.size()) return 0;
        arguments << format << QString::number(bytes.size());
    }
    if (arguments.isEmpty() || !data.flush()) return 0;
    QProcess keeper;
    keeper.setProgram(program);
    keeper.setArguments(arguments);
    keeper.setStandardInputFile(data.fileName());
    keeper.setStandardOutputFile(QProcess::nullDevice());
    keeper.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    if (!keeper.startDetached(&pid) || pid <= 0) return 0;
    return pid;
}

// Runs while the application object goes away, when the clipboard still answers.
void handOver() {
    g_arranged = false; // a later application object arranges it again
    if (!qGuiApp) return;
    // Only an X11 clipboard can be taken over by a program without a window (under Wayland only
    // a window with the keyboard focus may take it); the test and headless platforms keep theirs
    // inside the process.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || !clipboard->ownsClipboard()) return;
    const QMimeData* mime = clipboard->mimeData();
    if (!mime || mime->formats().isEmpty()) return;
    xcb_connection_t* x11 = x11Connection();
    if (!x11) return;
    if (selectionOwner(x11, existingAtom(x11, "CLIPBOARD_MANAGER")) != XCB_NONE) return; // Qt hands it over
    const xcb_atom_t clipboardAtom = existingAtom(x11, "CLIPBOARD");
    const xcb_window_t ours = selectionOwner(x11, clipboardAtom);
    g_keeperPid = startKeeper(*mime);
    if (g_keeperPid > 0 && ours != XCB_NONE) waitUntilTaken(x11, clipboardAtom, ours, g_keeperPid);
}

} // namespace

QString clipboardKeeperProgram() {
    if (!g_keeperProgram.isEmpty()) return g_keeperProgram;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/clipkeeper");
}

void setClipboardKeeperProgram(const QString& path) { g_keeperProgram = path; }

int64_t clipboardKeeperPid() { return g_keeperPid; }

namespace detail {
void keepClipboardAfterExit() {
    if (g_arranged || !QCoreApplication::instance()) return;
    g_arranged = true;
    qAddPostRoutine(handOver);
}
} // namespace detail

} // namespace plat::ui
