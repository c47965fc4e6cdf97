/*
 * Provides a private per-user folder under the temporary root and names for temporary files inside
 * a folder. tempFolder makes or reuses "<root>/ormlet-<uid>" and checks with isPrivateFolder that
 * it is a real directory owned by the caller, tightening its mode when needed. If that fails, it
 * creates a fresh mkdtemp folder once per root and remembers it under a mutex. tempFileName builds
 * "<folder>/<up to three prefix characters><hex number>.TMP", either from a given number or by
 * exclusively creating the first free one.
 */
#include <plat/files/temp_files.h>

#include <plat/files/files.h>

#include "files_detail.h"

#include <QMutex>
#include <QMutexLocker>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// TMPDIR counts only when it is absolute. Trailing slashes are dropped, so "/a/b//" gives "/a/b",
// while "/" stays "/". Any other value falls back to "/tmp".
QString tempRoot() {
    const QString dir = qEnvironmentVariable("TMPDIR");
    if (dir.startsWith(u'/')) {
        QString root = dir;
        while (root.size() > 1 && root.endsWith(u'/')) root.chop(1);
        return root;
    }
    return QStringLiteral("/tmp");
}

// Ours and private: a real folder (not a link to one) that we own and nobody else may enter.
bool isPrivateFolder(const QByteArray& path) {
    struct stat st;
    if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
    // If no group or other bits are set, the folder is already private. Otherwise the mode is cut
    // to 0700, and if that chmod fails the folder is rejected.
    if ((st.st_mode & 077) == 0) return true;
    return ::chmod(path.constData(), 0700) == 0;
}

} // namespace

QString tempFolder() {
    const QString root = tempRoot();
    const QString path = root + QStringLiteral("/ormlet-%1").arg(::getuid());
    const QByteArray native = detail::nativePath(path);
    // EEXIST means something already sits at the path, perhaps a link or another user's folder, so
    // isPrivateFolder decides, using lstat so that a link is never followed.
    if (::mkdir(native.constData(), 0700) == 0 || errno == EEXIST) {
        if (isPrivateFolder(native)) return path;
    }
    // The usual name is taken by something that is not ours: make a fresh one, once per root.
    static QMutex mutex;
    static std::map<QString, QString> fallback;
    QMutexLocker lock(&mutex);
    auto it = fallback.find(root);
    // A remembered fallback is reused only while it is still private; otherwise a new one is made
    // and replaces it in the map.
    if (it != fallback.end() && isPrivateFolder(detail::nativePath(it->second))) return it->second;
    QByteArray templ = native + "-XXXXXX";
    if (!::mkdtemp(templ.data())) return QString();
    const QString made = detail::fromNativePath(templ.constData());
    fallback[root] = made;
    return made;
}

bool isPlainName(const QString& text) {
    return !text.contains(u'/') && !text.contains(QStringLiteral("..")) && !text.contains(QChar(0));
}

QString tempFileName(const QString& folder, const QString& prefix, uint32_t unique) {
    if (folder.isEmpty() || !isFolder(folder) || !isPlainName(prefix)) return QString();
    QString base = folder;
    while (base.size() > 1 && base.endsWith(u'/')) base.chop(1);
    if (base != u"/") base += u'/';
    const QList<uint> prefixPoints = prefix.toUcs4();
    base += QString::fromUcs4(reinterpret_cast<const char32_t*>(prefixPoints.constData()),
                              std::min<qsizetype>(prefixPoints.size(), 3));
    auto nameFor = [&](uint32_t number) {
        return base + QString::number(number, 16).toUpper() + QStringLiteral(".TMP");
    };
    // A given number is only formatted: no file is created or checked. For example, prefix "test"
    // with 951 gives "tes3B7.TMP".
    if (unique != 0) return nameFor(unique & 0xFFFF);

    // Start somewhere that differs between processes and calls, then count up.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    // Mixes microseconds, seconds and the pid into a 16-bit start. The loop then walks up through
    // at most 0xFFFF numbers, skipping 0.
    uint32_t number = uint32_t(now.tv_nsec / 1000 ^ now.tv_sec ^ (uint32_t(::getpid()) << 4)) & 0xFFFF;
    for (int attempt = 0; attempt < 0xFFFF; ++attempt) {
        if (number == 0) number = 1;
        const QString name = nameFor(number);
        // O_EXCL makes creation itself the test of freedom, so two callers never get the same
        // name; the empty file is left in place to reserve it.
        const int fd = ::open(detail::nativePath(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        // Any failure other than "already exists" ends the search with a null string.
        if (errno != EEXIST) return QString();
        number = (number + 1) & 0xFFFF;
    }
    return QString();
}

} // namespace plat
