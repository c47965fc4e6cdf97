#pragma once
#include <QFile>
#include <QString>
#include <cstdint>
#include <functional>
#include <sys/stat.h>

namespace plat::detail {

// File names travel to the system in the locale's encoding (UTF-8 here).
inline QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }
inline QString fromNativePath(const char* path) { return QFile::decodeName(path); }

// The last part of a path, trailing "/" ignored ("/a/b/" gives "b").
QString lastPathPart(const QString& path);
// The folder part of a path ("/a/b" gives "/a", "/a" gives "/"); null without a "/".
QString folderPart(const QString& path);
// The attribute word of an entry with this status and name.
uint32_t attributesOf(const struct stat& st, const QString& name);

// One open descriptor of a process, as /proc shows it.
struct OpenDescriptor {
    long pid;
    const struct stat& process; // the status of /proc/<pid>: its owner is the process's user
    int accessMode;             // O_RDONLY, O_WRONLY or O_RDWR; -1 when unknown
};
// True when some descriptor of a visible process refers to the file `target` and `holds`
// accepts it; stops at the first one.
bool anyOpenDescriptor(const struct stat& target, const std::function<bool(const OpenDescriptor&)>& holds);

} // namespace plat::detail
