#pragma once
// A regular file opened for a sound, closed when its last holder lets it go. The work of a sound
// reads the file through the descriptor that its check opened: the name may stand for another
// file by then, or for a pipe.
#include <plat/files/atomic_file.h>

#include <QString>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace plat::sound {

struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() { ::close(fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    // The regular file at `path`, opened without waiting on a pipe or device in its place; null
    // when it cannot be.
    static std::shared_ptr<OpenFile> open(const QString& path) {
        const int fd = plat::openRegularFile(path, O_RDONLY);
        return fd < 0 ? nullptr : std::make_shared<OpenFile>(fd);
    }

    const int fd;
};

} // namespace plat::sound
