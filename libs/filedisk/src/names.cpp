// Taking paths apart, qualifying them, comparing with a program's folder, attributes.
#include "clsFADA.h"

#include <plat/files/files.h>

namespace Tamblin {
namespace {

// The value as text; nothing when it cannot be turned into text (Null, an object, an array).
std::optional<QString> textOf(const plat::Variant& v) {
    const std::optional<plat::Variant> text = v.tryChangeType(plat::VarType::Str);
    if (!text) return std::nullopt;
    return text->toString();
}

// The position of the last separator, -1 when there is none (an empty separator is never found).
qsizetype lastSeparator(const QString& text, const QString& separator) {
    return separator.isEmpty() ? -1 : text.lastIndexOf(separator);
}

QString afterLast(const QString& text, const QString& separator) {
    const qsizetype at = lastSeparator(text, separator);
    return at < 0 ? text : text.mid(at + separator.size());
}

// The path with "." and ".." steps worked out and repeated separators merged, on the text alone:
// "/app/../etc" is "/etc", so that it no longer seems to lie in "/app". A ".." at the root stays
// at the root; a relative path keeps the ".." steps that climb above its start.
QString lexicallyNormal(const QString& path, const QString& separator) {
    if (separator.isEmpty() || path.isEmpty()) return path;
    const bool absolute = path.startsWith(separator);
    QStringList kept;
    for (const QString& part : path.split(separator)) {
        if (part.isEmpty() || part == u".") continue;
        if (part == u"..") {
            if (!kept.isEmpty() && kept.last() != u"..")
                kept.removeLast();
            else if (!absolute)
                kept << part;
            continue;
        }
        kept << part;
    }
    const QString joined = kept.join(separator);
    return absolute ? separator + joined : joined;
}

} // namespace

QString clsFADA::GetFrontPath(const plat::Variant& sFullPartPath, const QString& sSlashChar) {
    const std::optional<QString> text = textOf(sFullPartPath);
    if (!text) return plat::emptyText();
    const qsizetype at = lastSeparator(*text, sSlashChar);
    return at < 0 ? plat::emptyText() : text->left(at);
}

QString clsFADA::GetWorkingPath(const QString& sWorkingPath) {
    const qsizetype at = sWorkingPath.lastIndexOf(u'/');
    return at < 0 ? plat::emptyText() : sWorkingPath.left(at);
}

QString clsFADA::GetNameFullFile(const plat::Variant& sFullPartPath, const QString& sSlashChar) {
    const std::optional<QString> text = textOf(sFullPartPath);
    return text ? afterLast(*text, sSlashChar) : plat::emptyText();
}

QString clsFADA::GetNameFile(const plat::Variant& sFullPartPath, const QString& sSlashChar) {
    const std::optional<QString> text = textOf(sFullPartPath);
    if (!text) return plat::emptyText();
    const QString name = afterLast(*text, sSlashChar);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? plat::emptyText() : name.left(dot);
}

QString clsFADA::GetFileExtensionType(const plat::Variant& sFullPartPath) {
    const std::optional<QString> text = textOf(sFullPartPath);
    return text ? afterLast(*text, QStringLiteral(".")) : plat::emptyText();
}

QString clsFADA::GetPathQualified(const QString& sQpath, enmQualifyPathType QPT_QualifyType,
                                  const QString& sSlashChar) {
    if (sQpath.isEmpty()) return plat::emptyText();
    // The last single character against the whole separator: a longer one never matches.
    const bool endsWithSeparator = sQpath.right(1) == sSlashChar;
    if (QPT_QualifyType == QPT_QualifyWithSlash) return endsWithSeparator ? sQpath : sQpath + sSlashChar;
    return endsWithSeparator ? sQpath.left(sQpath.size() - 1) : sQpath;
}

VBool clsFADA::IsPathInAppPath(const QString& TestPath, const QString& YourAppPath,
                               const plat::Variant& QualifyEndWith) {
    // No folder holds everything: an empty program folder contains nothing.
    if (YourAppPath.isEmpty()) return plat::kFalse;
    const QString separator = textOf(QualifyEndWith).value_or(plat::emptyText());
    const QString test =
        GetPathQualified(lexicallyNormal(plat::lcase(TestPath), separator), QPT_QualifyWithSlash, separator);
    const QString app =
        GetPathQualified(lexicallyNormal(plat::lcase(YourAppPath), separator), QPT_QualifyWithSlash, separator);
    // A path lies in the folder when it begins with the folder and its separator.
    return plat::vbool(test.startsWith(app));
}

int16_t clsFADA::GetFileAttrib(const QString& strPathFileName) {
    const uint32_t attributes = plat::fileAttributes(strPathFileName);
    if (attributes == plat::kInvalidAttributes || attributes > 0x7FFF) return 0;
    return static_cast<int16_t>(attributes);
}

uint8_t clsFADA::SettAttrOnOff(const QString& scFaOfFile, int32_t vAttrib, VBool SetAtripOnOff) {
    if (SetAtripOnOff != plat::kTrue && SetAtripOnOff != plat::kFalse) return 0;
    const bool setting = SetAtripOnOff == plat::kTrue;
    const uint8_t failure = setting ? 6 : 7;
    const uint32_t attributes = plat::fileAttributes(scFaOfFile);
    if (attributes == plat::kInvalidAttributes) return failure;
    const auto flag = static_cast<uint32_t>(vAttrib);
    if (setting && (attributes & flag) == 0 && !plat::setFileAttributes(scFaOfFile, attributes + flag)) return failure;
    if (!setting && (attributes & flag) != 0 && !plat::setFileAttributes(scFaOfFile, attributes - flag)) return failure;
    // Bits the file system here does not keep (archive, temporary, ...) read back unchanged.
    const uint32_t now = plat::fileAttributes(scFaOfFile);
    if (now == plat::kInvalidAttributes) return failure;
    const bool asRequested = setting ? (now & flag) == flag : (now & flag) == 0;
    return asRequested ? 0 : failure;
}

} // namespace Tamblin
