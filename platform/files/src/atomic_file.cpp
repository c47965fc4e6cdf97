#include <plat/files/atomic_file.h>

#include "files_detail.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace {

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

QString besideName(const QString& path, const char* suffix) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return path.left(slash + 1) + u'.' + path.mid(slash + 1) + QLatin1String(suffix);
}

bool writeAll(int fd, const QByteArray& data) {
    const char* p = data.constData();
    qsizetype left = data.size();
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

void syncFolderOf(const QString& path) {
    const QString folder = detail::folderPart(path);
    const int fd = ::open(detail::nativePath(folder.isNull() ? QStringLiteral(".") : folder).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FileLock::FileLock(const QString& filePath) : path_(resolved(filePath)) {
    const QByteArray lockName = detail::nativePath(besideName(path_, ".lock"));
    fd_ = ::open(lockName.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) fd_ = ::open(lockName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW); // someone else's
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_); // closing lets the lock go
}

bool replaceFileContents(const FileLock& lock, const QByteArray& contents) {
    if (!lock.isLocked()) return false;
    const QByteArray target = detail::nativePath(lock.filePath());
    // The name is fixed: only the holder of the lock writes it, and what a killed writer
    // left behind is simply replaced.
    const QByteArray temp = detail::nativePath(besideName(lock.filePath(), ".new"));
    if (::unlink(temp.constData()) != 0 && errno != ENOENT) return false;

    struct stat st;
    const bool exists = ::stat(target.constData(), &st) == 0;
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, exists ? 0600 : 0666);
    if (fd < 0) return false;
    bool ok = writeAll(fd, contents);
    if (ok && exists) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) { /* not ours to give away: keep our own */
        }
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.constData(), target.constData()) == 0;
    if (!ok) {
        ::unlink(temp.constData());
        return false;
    }
    syncFolderOf(lock.filePath());
    return true;
}

bool readFileContents(const QString& path, QByteArray& contents) {
    contents.clear();
    // Not blocking on the way in: a pipe or device in the file's place must not hang us.
    const int fd = ::open(detail::nativePath(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    contents.reserve(qsizetype(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            contents.clear();
            return false;
        }
        if (n == 0) break;
        contents.append(buffer, n);
    }
    ::close(fd);
    return true;
}

} // namespace plat
