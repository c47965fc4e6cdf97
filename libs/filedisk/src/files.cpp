// Existence tests, folder building and file removal.
#include "clsFADA.h"

#include <plat/files/files.h>
#include <plat/files/open_files.h>
#include <plat/files/wildcard.h>

namespace Tamblin {

VBool clsFADA::PathFileExists(const QString& strFolderPathName) {
    return plat::vbool(plat::fileAttributes(strFolderPathName) != plat::kInvalidAttributes);
}

VBool clsFADA::FileExists(const QString& strFileOrFolderWithWild) {
    return plat::vbool(plat::anyFileMatches(strFileOrFolderWithWild));
}

uint8_t clsFADA::IsFileAlreadyOpen(const QString& sIFAOFile) {
    // Missing, a folder, or not reachable: the open would fail with an error code of its own.
    if (!plat::isFile(sIFAOFile)) return 2;
    // Held open for writing by another process: the sharing violation.
    if (plat::isOpenForWritingElsewhere(sIFAOFile)) return 3;
    return 0;
}

VBool clsFADA::FileExistEx(const QString& strFileFullPath) {
    return plat::vbool(IsFileAlreadyOpen(strFileFullPath) == 0);
}

void clsFADA::MakeThisFolderNow(const QString& sFoldToChkAndMak) {
    if (PathFileExists(sFoldToChkAndMak) == 0) plat::createFolder(sFoldToChkAndMak);
}

void clsFADA::TryToBuildPath(const QString& sBuildPath) {
    const QString sep = QStringLiteral("/");
    QStringList elements;
    QString built;
    if (sBuildPath.startsWith(u"//")) {
        // The network form: the server is never created, its shares and folders are.
        const QString below = sBuildPath.split(QStringLiteral("//")).value(1);
        elements = below.isEmpty() ? QStringList() : below.split(sep);
        if (elements.isEmpty()) return;
        built = sep + sep + elements[0];
    } else {
        if (sBuildPath.isEmpty()) return;
        elements = sBuildPath.split(sep);
        // The first element (the root, or the first folder of a relative path) is never created.
        built = elements[0];
    }
    for (qsizetype i = 1; i < elements.size(); ++i) {
        built += sep + elements[i];
        MakeThisFolderNow(built);
    }
}

void clsFADA::RemoveFile(const QString& sFileRemove) {
    // Without wildcards the pattern names the one file.
    plat::removeMatchingFiles(sFileRemove);
}

} // namespace Tamblin
