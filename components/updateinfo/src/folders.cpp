#include <updateinfo/folders.h>

#include <QDir>
#include <QFileInfo>

namespace updateinfo {

QString updateInformationFolder(const QString& appDataFolder, const QString& companyName) {
    return appDataFolder + u'/' + companyName + QStringLiteral("/Update Information");
}

QString updateFolder(const QString& appDataFolder, const QString& companyName) {
    return appDataFolder + u'/' + companyName + QStringLiteral("/Update/");
}

QString findInFolder(const QString& folder, const QString& fileName) {
    // Names come from callers: one that would leave the folder names no file of it.
    if (fileName.isEmpty() || fileName.contains(u'/') || fileName.contains(QChar(0)) || fileName == u"." ||
        fileName == u"..")
        return QString();
    const QString exact = folder + u'/' + fileName;
    if (QFileInfo(exact).isFile()) return exact;
    // Regular files only: a pipe or device of the name is no file of ours to read.
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (name.compare(fileName, Qt::CaseInsensitive) == 0) return folder + u'/' + name;
    }
    return exact;
}

} // namespace updateinfo
