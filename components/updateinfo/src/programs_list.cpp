/*
 * Finds the programs list in the update-information folder and reads its values through the
 * private-profile reader, turning the core-components value into a number.
 */
#include <updateinfo/folders.h>
#include <updateinfo/programs_list.h>
#include <updateinfo/version_number.h>

#include <plat/base/text.h>
#include <plat/files/files.h>
#include <plat/profile/profile.h>

namespace updateinfo {

QString programsListPath(const QString& updateInfoFolder) {
    return findInFolder(updateInfoFolder, QString::fromLatin1(kProgramsListFileName));
}

QString readProgramsListValue(const QString& path, const QString& key, const QString& defaultValue) {
    // A null key would list the section's keys instead of reading one.
    QString value;
    plat::getPrivateProfileString(QString::fromLatin1(kProgramsListSection), key.isNull() ? plat::emptyText() : key,
                                  defaultValue, value, 255, path);
    const qsizetype nul = value.indexOf(QChar(0));
    // A value holding a NUL is cut there and not trimmed; a value without one is trimmed of
    // blanks.
    return nul >= 0 ? value.left(nul) : plat::trim(value);
}

double ReadCoreComponentsVersion(const QString& path) {
    // A missing file gives 0 at once; a missing key gives the default "0", which also reads as 0.
    if (path.isEmpty() || !plat::pathExists(path)) return 0;
    return versionTextToNumber(
        readProgramsListValue(path, QString::fromLatin1(kCoreComponentsKey), QStringLiteral("0")));
}

} // namespace updateinfo
