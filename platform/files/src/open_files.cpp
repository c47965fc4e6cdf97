// Which processes hold a file open, read from /proc.
#include <plat/files/open_files.h>

#include "files_detail.h"

#include <QByteArray>
#include <QFile>

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace plat {
namespace detail {
namespace {

// The access mode of an open descriptor from its fdinfo entry; -1 when unknown.
int accessModeOf(const char* process, const char* fd) {
    QFile info(QString::fromLatin1(QByteArray("/proc/") + process + "/fdinfo/" + fd));
    if (!info.open(QIODevice::ReadOnly)) return -1;
    // Files of /proc report no size: read them whole.
    for (const QByteArray& line : info.readAll().split('\n')) {
        if (line.startsWith("flags:")) {
            bool ok = false;
            const int flags = line.mid(6).trimmed().toInt(&ok, 8);
            return ok ? (flags & O_ACCMODE) : -1;
        }
    }
    return -1;
}

} // namespace

bool anyOpenDescriptor(const struct stat& target, const std::function<bool(const OpenDescriptor&)>& holds) {
    DIR* proc = ::opendir("/proc");
    if (!proc) return false;
    bool found = false;
    while (const dirent* process = ::readdir(proc)) {
        char* end = nullptr;
        const long pid = std::strtol(process->d_name, &end, 10);
        if (pid <= 0 || *end != '\0') continue;
        struct stat owner;
        if (::fstatat(::dirfd(proc), process->d_name, &owner, 0) != 0) continue;
        const QByteArray fdFolder = QByteArray("/proc/") + process->d_name + "/fd";
        DIR* fds = ::opendir(fdFolder.constData());
        if (!fds) continue; // gone, or not ours to see
        while (const dirent* fd = ::readdir(fds)) {
            if (fd->d_name[0] == '.') continue;
            struct stat st;
            // stat follows the link to the open file itself, also when its name has gone.
            if (::fstatat(::dirfd(fds), fd->d_name, &st, 0) != 0 || st.st_dev != target.st_dev ||
                st.st_ino != target.st_ino)
                continue;
            if (holds(OpenDescriptor{pid, owner, accessModeOf(process->d_name, fd->d_name)})) {
                found = true;
                break;
            }
        }
        ::closedir(fds);
        if (found) break;
    }
    ::closedir(proc);
    return found;
}

} // namespace detail

bool isOpenForWritingElsewhere(const QString& path) {
    struct stat target;
    if (path.isEmpty() || ::stat(detail::nativePath(path).constData(), &target) != 0 || !S_ISREG(target.st_mode))
        return false;
    const long self = ::getpid();
    const uid_t me = ::getuid();
    return detail::anyOpenDescriptor(target, [&](const detail::OpenDescriptor& d) {
        return d.pid != self && d.process.st_uid == me && (d.accessMode == O_WRONLY || d.accessMode == O_RDWR);
    });
}

} // namespace plat
