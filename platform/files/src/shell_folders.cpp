/*
 * Turns CSIDL numbers into folders of the XDG layout. specialFolderLocation maps a bare number to
 * a path built from an environment root, a QStandardPaths user folder or a folder under the data
 * home. specialFolder strips the flag bits and looks the number up. It then creates the folder,
 * returns it unchecked or requires that it exists, as the flags say. Paths carry no trailing "/"
 * except the root.
 */
#include <plat/files/shell_folders.h>

#include <plat/files/company.h>
#include <plat/files/files.h>

#include <QFile>
#include <QStandardPaths>
#include <pwd.h>
#include <unistd.h>

namespace plat {
namespace {

QString withoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
    return path;
}

// An environment folder counts only when it is an absolute path.
QString envFolder(const char* name) {
    const QString value = qEnvironmentVariable(name);
    // An empty or relative value gives null, so callers fall back to their default.
    return value.startsWith(u'/') ? withoutTrailingSlash(value) : QString();
}

QString orHome(const char* name, const char* belowHome) {
    const QString value = envFolder(name);
    // With XDG_DATA_HOME unset and HOME "/home/u/", this gives "/home/u/.local/share", because
    // homeFolder has already dropped the trailing "/".
    return value.isNull() ? homeFolder() + QLatin1String(belowHome) : value;
}

QString userDir(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    // An empty result from QStandardPaths becomes null, so the lookup fails.
    return path.isEmpty() ? QString() : withoutTrailingSlash(path);
}

QString companyFolder(const char* name) {
    // Builds a folder below the data home, in the folder named by kCompanyName; nothing is created
    // here.
    return xdgDataHome() + u'/' + QLatin1String(kCompanyName) + u'/' + QLatin1String(name);
}

// Null when the path cannot be made into a folder.
QString created(const QString& path) { return createFolderPath(path) ? path : QString(); }

} // namespace

QString homeFolder() {
    const QString home = envFolder("HOME");
    if (!home.isNull()) return home;
    // Without an absolute HOME, the home folder of the user's password entry is used, and "/" as a
    // last resort.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir)
        return withoutTrailingSlash(QFile::decodeName(pw->pw_dir));
    return QStringLiteral("/");
}

QString xdgConfigHome() { return orHome("XDG_CONFIG_HOME", "/.config"); }
QString xdgDataHome() { return orHome("XDG_DATA_HOME", "/.local/share"); }
QString xdgCacheHome() { return orHome("XDG_CACHE_HOME", "/.cache"); }

QString windowsFolder() { return created(companyFolder("windows")); }
QString systemFolder() { return created(companyFolder("system")); }

QString specialFolderLocation(int32_t csidl) {
    switch (csidl) {
    case kCsidlDesktop:
    case kCsidlDesktopDirectory:
    case kCsidlCommonDesktopDirectory: return userDir(QStandardPaths::DesktopLocation);
    case kCsidlPersonal: return userDir(QStandardPaths::DocumentsLocation);
    case kCsidlMyPictures: return userDir(QStandardPaths::PicturesLocation);
    case kCsidlTemplates:
    case kCsidlCommonTemplates: return userDir(QStandardPaths::TemplatesLocation);
    case kCsidlCommonDocuments: return userDir(QStandardPaths::PublicShareLocation);
    case kCsidlPrograms:
    case kCsidlStartMenu:
    case kCsidlCommonStartMenu:
    case kCsidlCommonPrograms: return xdgDataHome() + QStringLiteral("/applications");
    case kCsidlStartup:
    case kCsidlCommonStartup:
    case kCsidlAltStartup:
    case kCsidlCommonAltStartup: return xdgConfigHome() + QStringLiteral("/autostart");
    case kCsidlFonts: return xdgDataHome() + QStringLiteral("/fonts");
    case kCsidlAppData: return xdgConfigHome();
    case kCsidlLocalAppData: return xdgDataHome();
    case kCsidlInternetCache: return xdgCacheHome();
    case kCsidlCommonAppData: {
        // An absolute value in the common-data variable wins; otherwise the per-user data home
        // serves for all users too.
        const QString common = envFolder("ORMLET_COMMON_APPDATA");
        return common.isNull() ? xdgDataHome() : common;
    }
    case kCsidlWindows: return companyFolder("windows");
    case kCsidlSystem:
    case kCsidlSystemX86: return companyFolder("system");
    case kCsidlProgramFiles:
    case kCsidlProgramFilesX86: return homeFolder() + QStringLiteral("/.local/lib");
    case kCsidlProfile: return homeFolder();
    default: return QString();
    }
}

QString specialFolder(int32_t csidl) {
    // A negative value or one above 16 bits is unknown. The flags are masked off before the
    // lookup, so 0x801A looks up 26, the configuration home, and then creates it.
    if (csidl < 0 || csidl > 0xFFFF) return QString();
    const QString path = specialFolderLocation(csidl & ~kCsidlFlagMask);
    if (path.isNull()) return QString();
    // Create wins when both flags are set; with neither, the path must already be a folder.
    if (csidl & kCsidlFlagCreate) return created(path);
    if (csidl & kCsidlFlagDontVerify) return path;
    return isFolder(path) ? path : QString();
}

} // namespace plat
