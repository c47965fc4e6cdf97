#pragma once
#include <QByteArray>
#include <QString>

// Replacing a file so that a crash or a second writer never tears or loses it.
namespace plat {

// An exclusive lock between processes (and threads) on one file, held through the
// lock file ".<name>.lock" beside it, which stays. Blocks until the lock is had.
// A symbolic link is followed: the lock guards the file it points to.
class FileLock {
public:
    explicit FileLock(const QString& filePath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return fd_ >= 0; }
    // The real path of the guarded file (links resolved).
    const QString& filePath() const { return path_; }

private:
    QString path_;
    int fd_ = -1;
};

// Replaces the locked file's contents at once: writes ".<name>.new" beside it, flushes it
// to the disk, renames it over the file and flushes the folder. Readers see the old or
// the new contents, never a mix. An existing file keeps its permission bits and owner; a
// new one gets 0666 less the umask. False (and the file untouched) on any failure.
bool replaceFileContents(const FileLock& lock, const QByteArray& contents);

// The whole contents of a regular file; false when it cannot be read or is something else.
bool readFileContents(const QString& path, QByteArray& contents);

} // namespace plat
