/*
 * Maps the file queries of files.h onto stat, mkdir, unlink, chmod and the loader. Each query
 * stats the path, following links. Where an attribute word is needed, attributesOf derives it from
 * the mode and the last path part; it and the path helpers are shared through files_detail.h. The
 * open-state check hands the scan of open descriptors to anyOpenDescriptor, and the program and
 * module paths come from /proc/self/exe and dladdr1.
 */
#include <plat/files/files.h>

#include "files_detail.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {
namespace detail {

// Trims trailing slashes but never the first character, then takes the text after the previous
// "/": "/a/b//" gives "b", "name" gives "name", "/" gives the empty text.
QString lastPathPart(const QString& path) {
    qsizetype end = path.size();
    while (end > 1 && path.at(end - 1) == u'/') --end;
    const qsizetype slash = path.lastIndexOf(u'/', end - 1);
    return path.mid(slash + 1, end - slash - 1);
}

QString folderPart(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0) return QString();
    return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

// A folder gives directory, a regular file archive, anything else normal. Read-only follows the
// owner's write bit alone, and hidden a leading point except "." and "..": a regular ".cfg" of
// mode 0444 gives 0x23.
uint32_t attributesOf(const struct stat& st, const QString& name) {
    uint32_t attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= kAttrDirectory;
    else if (S_ISREG(st.st_mode))
        attributes |= kAttrArchive;
    if (!(st.st_mode & S_IWUSR)) attributes |= kAttrReadOnly;
    if (name.startsWith(u'.') && name != u"." && name != u"..") attributes |= kAttrHidden;
    if (!(attributes & (kAttrDirectory | kAttrArchive))) attributes |= kAttrNormal;
    return attributes;
}

} // namespace detail

namespace {

using detail::attributesOf;

// An empty path counts as missing.
bool statPath(const QString& path, struct stat& st) {
    return !path.isEmpty() && ::stat(detail::nativePath(path).constData(), &st) == 0;
}

} // namespace

bool pathExists(const QString& path) {
    struct stat st;
    return statPath(path, st);
}

bool isFolder(const QString& path) {
    struct stat st;
    return statPath(path, st) && S_ISDIR(st.st_mode);
}

bool isFile(const QString& path) {
    struct stat st;
    return statPath(path, st) && !S_ISDIR(st.st_mode);
}

uint32_t fileAttributes(const QString& path) {
    struct stat st;
    if (!statPath(path, st)) return kInvalidAttributes;
    return attributesOf(st, detail::lastPathPart(path));
}

bool setFileAttributes(const QString& path, uint32_t attributes) {
    struct stat st;
    if (!statPath(path, st)) return false;
    const uint32_t current = attributesOf(st, detail::lastPathPart(path));
    // Hidden is the name and system does not exist here: neither can be switched.
    if ((current ^ attributes) & (kAttrHidden | kAttrSystem)) return false;
    const bool wantReadOnly = attributes & kAttrReadOnly;
    // When the read-only state already matches, true is returned without touching the file.
    if (wantReadOnly == bool(current & kAttrReadOnly)) return true;
    mode_t mode = st.st_mode & 07777;
    // Setting read-only clears every write bit, while clearing it restores only the owner's, so
    // 0664 becomes 0444 and then 0644.
    mode = wantReadOnly ? mode & ~(S_IWUSR | S_IWGRP | S_IWOTH) : mode | S_IWUSR;
    return ::chmod(detail::nativePath(path).constData(), mode) == 0;
}

OpenState exclusiveOpenState(const QString& path) {
    struct stat target;
    if (!statPath(path, target) || S_ISDIR(target.st_mode)) return OpenState::Unavailable;
    // There are no share modes here: look for the file among every visible process's
    // open descriptors.
    const bool inUse = detail::anyOpenDescriptor(target, [](const detail::OpenDescriptor&) { return true; });
    return inUse ? OpenState::InUse : OpenState::Free;
}

bool createFolder(const QString& path) {
    if (path.isEmpty()) return false;
    // The umask reduces mkdir's 0777. EEXIST counts as success only when what exists is a folder.
    if (::mkdir(detail::nativePath(path).constData(), 0777) == 0) return true;
    return errno == EEXIST && isFolder(path);
}

bool createFolderPath(const QString& path) {
    if (path.isEmpty()) return false;
    if (isFolder(path)) return true;
    // Each level in turn, from the first below the root or the current folder.
    for (qsizetype i = 1; i <= path.size(); ++i) {
        // Each prefix ending just before a "/", or at the end, is a level: "a//b/" gives "a" and
        // "a//b". A leading "/" is never a level, and levels that fail are left to the final
        // check.
        if (i < path.size() && path.at(i) != u'/') continue;
        if (path.at(i - 1) == u'/') continue; // a doubled or trailing "/"
        const QString level = path.left(i);
        if (!isFolder(level)) createFolder(level);
    }
    return isFolder(path);
}

bool removeFile(const QString& path) {
    const uint32_t attributes = fileAttributes(path);
    // A read-only file stays, as it does on the desktop the components come from.
    if (attributes == kInvalidAttributes || (attributes & (kAttrDirectory | kAttrReadOnly))) return false;
    return ::unlink(detail::nativePath(path).constData()) == 0;
}

bool removeFolder(const QString& path) { return !path.isEmpty() && ::rmdir(detail::nativePath(path).constData()) == 0; }

QString programPath() {
    char buffer[PATH_MAX];
    // readlink does not end its result with a NUL, so one byte is kept for it; a failure or an
    // empty result gives null.
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return QString();
    buffer[n] = '\0';
    return detail::fromNativePath(buffer);
}

QString programFolder() {
    const QString path = programPath();
    return path.isNull() ? QString() : detail::folderPart(path);
}

QString modulePath(const void* addressInModule) {
    Dl_info info{};
    link_map* map = nullptr;
    // RTLD_DL_LINKMAP makes dladdr1 also give the loader's entry for the object that holds the
    // address.
    if (!::dladdr1(addressInModule, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map) return QString();
    // The program itself has an empty name in the loader's list.
    if (!map->l_name || !*map->l_name) return programPath();
    char resolved[PATH_MAX];
    // A name that cannot be resolved is returned as the loader gives it.
    if (!::realpath(map->l_name, resolved)) return detail::fromNativePath(map->l_name);
    return detail::fromNativePath(resolved);
}

QString moduleFolder(const void* addressInModule) {
    const QString path = modulePath(addressInModule);
    return path.isNull() ? QString() : detail::folderPart(path);
}

} // namespace plat
