// Resolving paths: nearest existing folder, shortened display forms, drive and network parts,
// full paths, long and short forms, system folders, temporary files, illegal name characters.
#include "clsFADA.h"

#include <plat/base/cp1252.h>
#include <plat/base/pump.h>
#include <plat/files/files.h>
#include <plat/files/shell_folders.h>
#include <plat/files/temp_files.h>

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Tamblin {
namespace {

const QString kSep = QStringLiteral("/");

// The pieces between separators; the empty text has none.
QStringList elementsOf(const QString& text, const QString& separator) {
    return text.isEmpty() ? QStringList() : text.split(separator);
}

// A text of the network form: two backslashes, then server, share and the rest.
QStringList networkElements(const QString& text) {
    if (!text.startsWith(u"\\\\")) return {};
    return elementsOf(text.split(QStringLiteral("\\\\")).value(1), QStringLiteral("\\"));
}

// The longest path a platform buffer of 260 characters holds, with its closing NUL.
constexpr qsizetype kMaxPath = 259;

} // namespace

QString clsFADA::GetNearestWorkingPath(const QString& sNonWorkingPath) {
    const QStringList elements = elementsOf(sNonWorkingPath, kSep);
    // The first element alone (the root) is never tried.
    for (qsizetype n = elements.size() - 1; n > 0; --n) {
        QString candidate;
        for (qsizetype i = 0; i <= n; ++i) candidate += elements[i] + kSep;
        candidate = GetPathQualified(candidate, QPT_QualifyWOutSlash, kSep);
        if (PathFileExists(candidate) != 0) return candidate;
    }
    return plat::emptyText();
}

QString clsFADA::GetWorkPathEclipsed(const QString& sWorkingPath, int16_t EclipserLength,
                                     const QString& EclipserPadder) {
    const QStringList elements = elementsOf(sWorkingPath, kSep);
    if (elements.isEmpty()) return plat::emptyText();
    // A path of the network form keeps its two leading separators and its server whole; an
    // absolute path keeps its root like a drive and shortens every folder after it.
    QString result = (elements[0].isEmpty() && sWorkingPath.startsWith(u"//")) ? kSep : elements[0];
    for (qsizetype i = 1; i < elements.size(); ++i) {
        const QString& e = elements[i];
        if (result == kSep) {
            result = kSep + kSep + e;
        } else if (result == u"//") {
            result += e;
        } else if (EclipserLength >= 0) {
            result += kSep + e.left(EclipserLength);
            if (e.size() > EclipserLength) result += EclipserPadder;
        }
        // A negative length cuts nothing: the element is left out.
    }
    return result;
}

QString clsFADA::GetPathWithOutDrive(const QString& sRootWPath) {
    return sRootWPath.mid(1, 2) == u":\\" ? sRootWPath.mid(2) : plat::emptyText();
}

QString clsFADA::GetRootDriveLetter(const QString& sRootPath) {
    if (sRootPath.mid(1, 2) == u":\\") return sRootPath.left(2);
    if (sRootPath.startsWith(u"\\\\")) return TryFindRootFromNetWork(sRootPath);
    return plat::emptyText();
}

QString clsFADA::TryFindPathFromNetWork(const QString& sNetDomain) {
    if (!sNetDomain.startsWith(u"\\\\")) return sNetDomain;
    QStringList elements = networkElements(sNetDomain);
    if (elements.isEmpty()) return plat::emptyText();
    elements[0].clear();
    return elements.join(u'\\');
}

QString clsFADA::TryFindRootFromNetWork(const QString& sNetDomain) {
    if (!sNetDomain.startsWith(u"\\\\")) return sNetDomain;
    const QStringList elements = networkElements(sNetDomain);
    if (elements.size() >= 2) return QStringLiteral("\\\\") + elements[0] + u'\\' + elements[1];
    if (elements.size() == 1) return QStringLiteral("\\\\") + elements[0];
    return plat::emptyText();
}

QString clsFADA::GetPathFromRelative(const QString& sBasePath, const QString& sRelativePath) {
    const QString joined =
        GetPathQualified(UnQuoteString(sBasePath, QStringLiteral("\"")), QPT_QualifyWithSlash, kSep) +
        UnQuoteString(sRelativePath, QStringLiteral("\""));
    if (joined.isEmpty()) return plat::emptyText();
    // Resolved by the text alone, as the platform's full-path call does; a trailing separator stays.
    QString full = QDir::cleanPath(QDir::current().absoluteFilePath(joined));
    if (joined.endsWith(u'/') && !full.endsWith(u'/')) full += u'/';
    // The platform gives up past 124 buffers of 260 characters.
    if (full.size() < 2 || full.size() >= 124 * 260) return plat::emptyText();
    return FileExistEx(full) != 0 ? full : plat::emptyText();
}

namespace {

// Long and short names are one path here: the form of an existing path is the path itself, as
// far as the platform's buffer holds it. The platform reads the path up to its first NUL.
QString formOf(clsFADA& self, const QString& path) {
    const QString p = self.RemoveNulls(path + QChar(u'\0'));
    if (p.isEmpty() || p.size() > kMaxPath || self.PathFileExists(p) == 0) return plat::emptyText();
    return p;
}

} // namespace

QString clsFADA::GetLongName(const QString& sLongPath) { return formOf(*this, sLongPath); }

QString clsFADA::GetShortName(const QString& sShortPath) { return formOf(*this, sShortPath); }

QString clsFADA::GetWindowsPath() { return GetPathQualified(plat::windowsFolder(), QPT_QualifyWithSlash, kSep); }

QString clsFADA::GetSystemPath() { return GetPathQualified(plat::systemFolder(), QPT_QualifyWithSlash, kSep); }

QString clsFADA::GetTemporaryPath() { return GetPathQualified(plat::tempFolder(), QPT_QualifyWithSlash, kSep); }

QString clsFADA::GetTempFile(const QString& sTempPrefix, const QString& sFaultFileName,
                             int32_t lwZeroCreateOrUniqueOwnNumber, const QString& sStartPath) {
    const QString folder = sStartPath.isEmpty() ? GetTemporaryPath() : sStartPath;
    if (!folder.isEmpty()) {
        const QString name =
            plat::tempFileName(folder, sTempPrefix, static_cast<uint32_t>(lwZeroCreateOrUniqueOwnNumber));
        if (!name.isNull()) return name;
    }
    // The fault name always lands in the temporary folder; one that would lead out of it
    // names nothing.
    if (!plat::isPlainName(sFaultFileName)) return plat::emptyText();
    return GetTemporaryPath() + sFaultFileName;
}

QString clsFADA::GetFileNameIllegalCharacters(VBool ReturnDelimitedCodes) {
    const bool codes = ReturnDelimitedCodes != 0;
    const QString tempFolder = GetTemporaryPath();
    QString result;
    for (int code = 32; code <= 255; ++code) {
        const QString probe = GetTempFile(QStringLiteral("test"), QStringLiteral("test.tmp"), 951, plat::emptyText());
        // The character goes before the point of the file name only, whatever the folder's name holds.
        const qsizetype nameStart = probe.lastIndexOf(u'/') + 1;
        const qsizetype dot = probe.indexOf(u'.', nameStart);
        const QString name = probe.left(dot < 0 ? probe.size() : dot) + QChar(plat::cp1252::toUnicode(uint8_t(code))) +
                             (dot < 0 ? QString() : probe.mid(dot));
        // Created exclusively, so that only a file of our own is ever deleted; a name that is
        // already taken is a legal name.
        // Probes are made only in the private temporary folder; without one, none can be made.
        const QByteArray encoded = QFile::encodeName(name);
        const bool inTemp = !tempFolder.isEmpty() && name.startsWith(tempFolder);
        const int fd = inTemp ? ::open(encoded.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600) : -1;
        const bool taken = inTemp && fd < 0 && errno == EEXIST;
        if (fd < 0 && !taken)
            result += codes ? QString::number(code) + u',' : QString(QChar(plat::cp1252::toUnicode(uint8_t(code))));
        plat::doEvents();
        if (fd >= 0) {
            ::close(fd);
            ::unlink(encoded.constData());
        }
        plat::doEvents();
    }
    if (codes && result.endsWith(u',')) result.chop(1);
    return result;
}

} // namespace Tamblin
