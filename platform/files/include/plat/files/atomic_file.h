#pragma once
#include <QByteArray>
#include <QString>
#include <plat/files/export.h>

// Replacing a file so that a crash or a second writer never tears or loses it.
namespace plat {

// An exclusive lock between processes (and threads) on one file, held through the
// lock file ".<name>.lock" beside it, which stays (made readable and writable by the user
// alone). Waits at most kLockWaitMs for another holder; then, or when the lock file is a
// link, not a regular file or not the user's own, the lock is not had: error() says why and
// a warning names the file. A symbolic link to the guarded file is followed: the lock guards
// the file it points to.
class PLAT_FILES_EXPORT FileLock {
public:
    static constexpr int kLockWaitMs = 3000;

    explicit FileLock(const QString& filePath, int waitMs = kLockWaitMs);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool isLocked() const { return fd_ >= 0; }
    // Why the lock is not had; empty when it is.
    const QString& error() const { return error_; }
    // The real path of the guarded file (links resolved).
    const QString& filePath() const { return path_; }

private:
    void fail(const QString& lockPath, const QString& why);

    QString path_;
    QString error_;
    int fd_ = -1;
};

// Replaces the locked file's contents at once: writes ".<name>.new" beside it, flushes it
// to the disk, renames it over the file and flushes the folder. Readers see the old or
// the new contents, never a mix. An existing file keeps its permission bits and owner; a
// new one gets 0666 less the umask. False (and the file untouched) on any failure.
PLAT_FILES_EXPORT bool replaceFileContents(const FileLock& lock, const QByteArray& contents);

// Replaces a file's contents at once without a lock: writes a fresh uniquely named file beside
// it, flushes it and renames it over the file. Readers see the old or the new contents; a
// failed write (a folder that cannot be written, a full disk) leaves the old file as it was.
// Permissions as replaceFileContents gives them. False on any failure.
PLAT_FILES_EXPORT bool writeFileAtomically(const QString& path, const QByteArray& contents);

// Opens a regular file (a link to one too) with the open(2) flags and creation mode given, never
// blocking on the way in: a pipe, socket or device in its place is refused. The descriptor
// (close-on-exec, blocking again) or -1.
PLAT_FILES_EXPORT int openRegularFile(const QString& path, int flags, int mode = 0666);

// The contents of a regular file, at most maxBytes of its start when maxBytes is not negative;
// false when it cannot be read or is something else.
PLAT_FILES_EXPORT bool readFileContents(const QString& path, QByteArray& contents, qsizetype maxBytes = -1);

// The same for the regular file open as `fd`, read from where the descriptor stands; it stays open.
PLAT_FILES_EXPORT bool readDescriptorContents(int fd, QByteArray& contents, qsizetype maxBytes = -1);

} // namespace plat
