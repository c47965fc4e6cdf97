#include <plat/base/text.h>
#include <plat/shell/process.h>
#include <plat/shell/shell.h>

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>

namespace plat {
namespace {

class DesktopOpener : public Opener {
public:
    int32_t launch(const QString& target) override {
        const ProgramRun run = runProgram(QStringLiteral("xdg-open"), {target}, kOpenerWaitMs);
        switch (run.outcome) {
        // A status that could not be had shows no failure.
        case WaitOutcome::Ended: return run.exitCode < 0 ? openerexit::HandedOn : run.exitCode;
        // Still running: it runs the handler in the foreground.
        case WaitOutcome::TimedOut: return openerexit::HandedOn;
        case WaitOutcome::Failed: break;
        }
        return openerexit::NotStarted;
    }
};

// The one way to the opener. A line break or NUL would let a target speak for a second one to
// whatever reads it as text; checked here again, since a file address decodes into its path.
int32_t handOn(const QString& target) {
    if (hasControlCharacter(target)) return shellcode::AccessDenied;
    switch (opener().launch(target)) {
    case openerexit::HandedOn: return shellcode::Opened;
    case openerexit::FileMissing: return shellcode::FileNotFound;
    default: return shellcode::NoAssociation;
    }
}

// A scheme of two letters or more, so that a drive such as C: is not taken for one.
const QRegularExpression& schemePattern() {
    static const QRegularExpression re(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]+):"));
    return re;
}

int32_t openLocal(const QString& target);

int32_t openAddress(const QString& target, const QString& scheme, const QStringList& extraSchemes) {
    const QString s = scheme.toLower();
    const bool chosen = extraSchemes.contains(s, Qt::CaseInsensitive);
    if (s == u"file") {
        // A file address is a local document like any other, never a program.
        const QUrl url(target);
        if (!chosen || !url.isValid() || !url.host().isEmpty()) return shellcode::AccessDenied;
        return openLocal(url.toLocalFile());
    }
    if (s != u"http" && s != u"https" && s != u"mailto" && !chosen) return shellcode::AccessDenied;
    const QUrl url(target);
    if (!url.isValid() || ((s == u"http" || s == u"https") && url.host().isEmpty())) return shellcode::FileNotFound;
    return handOn(target);
}

// A desktop launcher runs its command when opened, whatever it is called: told by its name or
// by its content, as the desktop's MIME database tells them.
bool isLauncher(const QString& path) {
    static const QString kLauncher = QStringLiteral("application/x-desktop");
    const QMimeDatabase db;
    return db.mimeTypeForFile(path, QMimeDatabase::MatchExtension).inherits(kLauncher) ||
           db.mimeTypeForFile(path, QMimeDatabase::MatchContent).inherits(kLauncher);
}

int32_t openLocal(const QString& target) {
    const QFileInfo info(QDir::current().absoluteFilePath(target));
    if (!info.exists())
        return QFileInfo(info.absolutePath()).isDir() ? shellcode::FileNotFound : shellcode::PathNotFound;
    // What is checked is what is opened: the link's target, not the link.
    const QString path = info.canonicalFilePath();
    if (path.isEmpty()) return shellcode::FileNotFound;
    if (info.isDir()) return handOn(path);
    // Any execute bit makes it a program, whoever may run it.
    const bool runnable = info.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    if (!info.isFile() || runnable || isLauncher(path)) return shellcode::AccessDenied;
    return handOn(path);
}

} // namespace

Seam<Opener>& openerSeam() { return seamOf<Opener, DesktopOpener>(); }

bool isAddress(const QString& target) { return schemePattern().match(target).hasMatch(); }

int32_t shellOpen(const QString& target, const QStringList& extraSchemes) {
    if (target.isEmpty()) return shellcode::FileNotFound;
    if (hasControlCharacter(target)) return shellcode::AccessDenied;
    const QRegularExpressionMatch m = schemePattern().match(target);
    if (m.hasMatch()) return openAddress(target, m.captured(1), extraSchemes);
    return openLocal(target);
}

} // namespace plat
