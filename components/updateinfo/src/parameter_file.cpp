/*
 * Writes and reads the update-parameter line. selfInstallFields fills the three fields in use,
 * encodeLine refuses any field that decodeLine could not read back, and decodeLine accepts only
 * the exact shape that encodeLine produces.
 */
#include <updateinfo/parameter_file.h>

#include <plat/base/cp1252.h>

namespace updateinfo::puf {
namespace {

constexpr char Quote = '"';
constexpr char Separator = ',';
constexpr char LineEnd[] = "\r\n";

bool isSafeNameCharacter(QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_' ||
           c == u'-';
}

} // namespace

Fields selfInstallFields(const QString& address, const QString& fileName) {
    Fields fields;
    fields[Address] = address;
    fields[FileName] = fileName;
    fields[Command] = QString::fromLatin1(RunSelfInstall);
    return fields;
}

bool isWritableField(const QString& text) {
    for (const QChar c : text) {
        // Empty text is writable. Printable ASCII encodes to the same bytes in Windows-1252, and
        // with no quote inside, each field ends at its closing quote.
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char(Quote)) return false;
    }
    return true;
}

QByteArray encodeLine(const Fields& fields) {
    QByteArray line;
    for (int i = 0; i < FieldCount; ++i) {
        if (!isWritableField(fields[i])) return {};
        if (i > 0) line += Separator;
        line += Quote + plat::cp1252::encode(fields[i]) + Quote;
    }
    return line + LineEnd;
}

QString parameterFileName(const QString& baseName) {
    // The name is cut before characters are replaced, so it holds at most 100 characters between
    // prefix and extension; "My App!" gives "update_My_App_.puf".
    QString safe = baseName.left(MaxBaseName);
    for (QChar& c : safe) {
        if (!isSafeNameCharacter(c)) c = u'_';
    }
    return QLatin1String(NamePrefix) + safe + QLatin1String(Extension);
}

Decoded decodeLine(const QByteArray& bytes) {
    Decoded out;
    // The first CR must be the next-to-last byte and the first LF the last one, so the file holds
    // exactly one line break, at its end.
    if (!bytes.endsWith(LineEnd) || bytes.indexOf('\r') != bytes.size() - 2 ||
        bytes.indexOf('\n') != bytes.size() - 1) {
        out.error = QStringLiteral("The file is not one line ending in CR LF.");
        return out;
    }
    const QString line = plat::cp1252::decode(QByteArrayView(bytes).chopped(2));
    qsizetype at = 0;
    for (int i = 0; i < FieldCount; ++i) {
        if (i > 0 && (at >= line.size() || line[at++] != QLatin1Char(Separator))) break;
        if (at >= line.size() || line[at] != QLatin1Char(Quote)) break;
        const qsizetype close = line.indexOf(QLatin1Char(Quote), at + 1);
        if (close < 0) break;
        out.fields[i] = line.mid(at + 1, close - at - 1);
        at = close + 1;
        // The line succeeds only when the eleventh field closes exactly at its end; a twelfth
        // field or trailing text falls through to the error, with the fields cleared.
        if (i == FieldCount - 1 && at == line.size()) return out;
    }
    out.fields = {};
    out.error =
        QStringLiteral("The line does not hold %1 fields in double quotes separated by commas.").arg(FieldCount);
    return out;
}

} // namespace updateinfo::puf
