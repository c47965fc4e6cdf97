#pragma once
// A regular file opened for a sound, closed when its last holder lets it go. The work of a sound
// reads the file through the descriptor that its check opened: the name may stand for another
// file by then, or for a pipe.
#include <unistd.h>

namespace plat::sound {

struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() { ::close(fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    const int fd;
};

} // namespace plat::sound
