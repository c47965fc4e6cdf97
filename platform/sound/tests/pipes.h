#pragma once
// Named pipes standing where a sound file is looked for: a reader that opens one waits for a
// writer for ever.
#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace soundtest {

inline bool makePipe(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// Lets a reader waiting on the pipe go (it reads the end of the file); false when none waits.
inline bool releaseReader(const QString& pipe) {
    const int writer = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
    if (writer < 0) return false;
    ::close(writer);
    return true;
}

} // namespace soundtest
