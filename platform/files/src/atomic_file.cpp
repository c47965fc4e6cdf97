/*
 * Replaces files whole or not at all and reads regular files without hanging on pipes or devices.
 * FileLock makes writers take turns through a flock on a lock file beside the resolved target.
 * replaceFileContents, under that lock, and writeFileAtomically, without one, both go through
 * replaceThrough. replaceThrough writes a temporary sibling, copies the target's owner and mode
 * onto it, flushes it, renames it over the target and flushes the folder. Targets are resolved
 * through symbolic links first, so the lock and temporary files sit beside the real file and the
 * rename replaces the file rather than the link.
 */
#include <plat/files/atomic_file.h>

#include "files_detail.h"

#include <QDeadlineTimer>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

// For a missing file only its folder is resolved and the name appended: "/tmp/x/new", with
// "/tmp/x" a link to "/data", gives "/data/new". A folder resolving to "/" gives "/new", not
// "//new". Without a "/", or when even the folder cannot be resolved, the path comes back
// unchanged.
QString resolved(const QString& path) {
    char buffer[PATH_MAX];
    if (::realpath(detail::nativePath(path).constData(), buffer)) return detail::fromNativePath(buffer);
    // Not there yet: resolve its folder.
    const QString folder = detail::folderPart(path);
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    if (!folder.isNull() && ::realpath(detail::nativePath(folder).constData(), buffer)) {
        const QString real = detail::fromNativePath(buffer);
        return (real == u"/" ? real : real + u'/') + name;
    }
    return path;
}

// Puts a point before the last part and adds the suffix, in the same folder: "/a/b.ini" with
// ".lock" gives "/a/.b.ini.lock". Without a "/", slash is -1, so "b.ini" gives ".b.ini.lock".
QString besideName(const QString& path, const char* suffix) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return path.left(slash + 1) + u'.' + path.mid(slash + 1) + QLatin1String(suffix);
}

bool writeAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
    // write may take fewer bytes than asked, so the loop continues from where it stopped. EINTR
    // retries; any other error gives false, possibly after part of the data was written.
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Flushes the folder so the rename itself survives a crash; a path without a folder means the
// current one. A folder that cannot be opened is skipped, since the rename has already happened.
void syncFolderOf(const QString& path) {
    const QString folder = detail::folderPart(path);
    const int fd = ::open(detail::nativePath(folder.isNull() ? QStringLiteral(".") : folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileLock::FileLock(const QString& filePath, int waitMs) : path_(resolved(filePath)) {
    const QString lockPath = besideName(path_, ".lock");
    // O_NOFOLLOW turns a link in the lock file's place into ELOOP, and O_NONBLOCK keeps a FIFO
    // there from hanging the open. Mode 0600 applies only when the file is created.
    fd_ =
        ::open(detail::nativePath(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        fail(lockPath, errno == ELOOP ? QStringLiteral("the lock file is a symbolic link")
                                      : QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    // Another user's lock file would let that user hold our writes back for ever.
    struct stat st;
    // Checks the opened descriptor, not the name, so the file tested is the very one that gets
    // locked.
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        fail(lockPath, QStringLiteral("the lock file is not a file of this user"));
        return;
    }
    QDeadlineTimer deadline(waitMs);
    // Polls a non-blocking flock every 5 ms instead of blocking, so the wait ends near waitMs.
    // EINTR retries at once; any error other than EWOULDBLOCK fails immediately.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            fail(lockPath, QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        if (deadline.hasExpired()) {
            fail(lockPath, QStringLiteral("another process has held the lock for over %1 ms").arg(waitMs));
            return;
        }
        ::usleep(5000);
    }
}

void FileLock::fail(const QString& lockPath, const QString& why) {
    // Leaves the object unlocked: isLocked() turns false and error() gives the reason.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    error_ = why;
    qWarning("Cannot lock %s for writing: %s", qPrintable(lockPath), qPrintable(why));
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_); // closing lets the lock go
}

namespace {

// Writes `temp` (which must not exist), gives it the target's permissions and renames it over
// the target. Nothing is left behind on failure.
bool replaceThrough(const QByteArray& temp, const QString& targetPath, const QByteArray& contents) {
    const QByteArray target = detail::nativePath(targetPath);
    struct stat st;
    // An existing target means the temporary file starts at 0600, private until the target's mode
    // is copied; a new target gets 0666 less the umask.
    const bool exists = ::stat(target.constData(), &st) == 0;
    // O_EXCL makes an existing temporary name fail with EEXIST, which writeFileAtomically takes as
    // the sign to try another name.
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, exists ? 0600 : 0666);
    if (fd < 0) return false;
    bool ok = writeAll(fd, contents);
    if (ok && exists) {
        // A failed fchown is ignored, since a user may not give a file to another owner, but
        // fchmod must still succeed. The owner is set before the mode because changing it can
        // clear set-user-ID bits.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) { /* not ours to give away: keep our own */
        }
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    }
    // The data reaches the disk before the rename, so a crash cannot leave the target's name on
    // empty or partial contents. An error from close also counts as failure.
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    // On any failure the temporary file is removed and the target is left as it was.
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    syncFolderOf(targetPath);
    return true;
}

} // namespace

bool replaceFileContents(const FileLock& lock, const QByteArray& contents) {
    if (!lock.isLocked()) return false;
    // The name is fixed: only the holder of the lock writes it, and what a killed writer
    // left behind is simply replaced.
    const QByteArray temp = detail::nativePath(besideName(lock.filePath(), ".new"));
    // A file left by a killed writer must go first, because the exclusive open refuses an existing
    // name. Any error other than its absence aborts.
    if (::unlink(temp.constData()) != 0 && errno != ENOENT) return false;
    return replaceThrough(temp, lock.filePath(), contents);
}

bool writeFileAtomically(const QString& path, const QByteArray& contents) {
    const QString target = resolved(path);
    // No lock: a name of our own, picked at random, that no one else writes.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString suffix =
            QStringLiteral(".%1.new").arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        const QByteArray temp = detail::nativePath(besideName(target, suffix.toLatin1().constData()));
        if (replaceThrough(temp, target, contents)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

int openRegularFile(const QString& path, int flags, int mode) {
    // O_NONBLOCK keeps the open from waiting on a FIFO with no writer or on a device. Once fstat
    // shows a regular file, F_SETFL puts back the caller's flags without it.
    const int fd = ::open(detail::nativePath(path).constData(), flags | O_CLOEXEC | O_NONBLOCK, mode);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool readFileContents(const QString& path, QByteArray& contents, qsizetype maxBytes) {
    // Cleared first, so a failure leaves contents empty.
    contents.clear();
    const int fd = openRegularFile(path, O_RDONLY);
    if (fd < 0) return false;
    const bool read = readDescriptorContents(fd, contents, maxBytes);
    ::close(fd);
    return read;
}

bool readDescriptorContents(int fd, QByteArray& contents, qsizetype maxBytes) {
    contents.clear();
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    // A negative maxBytes means no limit. The file size only sizes the reserve; reading still runs
    // to end of file, because some files report a size of 0.
    const qsizetype limit = maxBytes < 0 ? std::numeric_limits<qsizetype>::max() : maxBytes;
    contents.reserve(std::min<qsizetype>(qsizetype(st.st_size), limit));
    char buffer[65536];
    // Each read asks for no more than remains below the limit, so contents never exceed maxBytes;
    // maxBytes 0 gives empty contents and true without reading. A read error discards what was
    // read, and a read of 0 bytes marks the end.
    while (contents.size() < limit) {
        const ssize_t n =
            ::read(fd, buffer, size_t(std::min<qsizetype>(qsizetype(sizeof buffer), limit - contents.size())));
        if (n < 0) {
            if (errno == EINTR) continue;
            contents.clear();
            return false;
        }
        if (n == 0) break;
        contents.append(buffer, n);
    }
    return true;
}

} // namespace plat
