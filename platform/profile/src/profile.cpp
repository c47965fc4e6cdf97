#include <plat/profile/profile.h>

#include <plat/base/text.h>
#include <plat/files/atomic_file.h>
#include <plat/files/files.h>
#include <plat/files/shell_folders.h>

#include "ini_document.h"

#include <QFile>

#include <limits>
#include <unistd.h>

namespace plat {
namespace {

using detail::IniDocument;

// Names and values are C strings on the desktop the callers come from: a NUL ends them.
QString cutAtNul(const QString& text) {
    if (text.isNull()) return text;
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    return nul < 0 ? text : text.left(nul);
}

// What the readers give is always a text, never the null text (which would delete a key
// when written back).
QString nonNull(QString text) {
    if (text.isNull()) text = emptyText();
    return text;
}

QString trimmed(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t')) ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
    return text.mid(begin, end - begin);
}

IniDocument load(const QString& file) {
    QByteArray bytes;
    const QString path = profilePath(file);
    if (!path.isEmpty()) readFileContents(path, bytes);
    return IniDocument(bytes);
}

QString unquoted(const QString& value) {
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == u'"' || value.front() == u'\''))
        return value.mid(1, value.size() - 2);
    return value;
}

QString withoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    return text.left(end);
}

// At most `limit` characters, never half of a surrogate pair.
qsizetype fitting(const QString& text, qsizetype limit) {
    if (text.size() <= limit) return text.size();
    if (limit > 0 && text[limit - 1].isHighSurrogate()) --limit;
    return limit;
}

uint32_t giveValue(const QString& value, QString& returned, uint32_t size) {
    if (size == 0) {
        returned = nonNull(QString());
        return 0;
    }
    returned = nonNull(value.left(fitting(value, qsizetype(size) - 1)));
    return uint32_t(returned.size());
}

uint32_t giveList(const QStringList& items, QString& returned, uint32_t size) {
    QString list;
    for (const QString& item : items) {
        list += item;
        list += QChar(u'\0');
    }
    if (qsizetype(size) >= list.size() + 1) {
        returned = nonNull(list);
        return uint32_t(list.size());
    }
    // Cut: the buffer ends in two NULs, so size-2 characters of the list remain.
    const qsizetype keep = size >= 2 ? qsizetype(size) - 2 : 0;
    returned = nonNull(list.left(fitting(list, keep)));
    return uint32_t(keep);
}

bool breaksLines(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

QString lookUp(const IniDocument& doc, const QString& section, const QString& key, const QString& defaultValue) {
    const std::optional<QString> value = doc.rawValue(trimmed(section), trimmed(key));
    return nonNull(value ? unquoted(*value) : withoutTrailingBlanks(cutAtNul(defaultValue)));
}

} // namespace

QString profilePath(const QString& file) {
    const QString name = cutAtNul(file);
    if (name.isEmpty()) return QString();
    if (name.contains(u'/')) return name;
    const QString windows = specialFolderLocation(kCsidlWindows);
    return windows.isEmpty() ? QString() : windows + u'/' + name;
}

uint32_t getPrivateProfileString(const QString& section, const QString& key, const QString& defaultValue,
                                 QString& returned, uint32_t size, const QString& file) {
    const QString s = cutAtNul(section), k = cutAtNul(key);
    const IniDocument doc = load(file);
    if (s.isNull()) return giveList(doc.sectionNames(), returned, size);
    if (k.isNull()) return giveList(doc.keyNames(trimmed(s)), returned, size);
    return giveValue(lookUp(doc, s, k, defaultValue), returned, size);
}

int32_t getPrivateProfileInt(const QString& section, const QString& key, int32_t defaultValue, const QString& file) {
    const QString s = cutAtNul(section), k = cutAtNul(key);
    if (s.isNull() || k.isNull()) return defaultValue;
    const std::optional<QString> raw = load(file).rawValue(trimmed(s), trimmed(k));
    if (!raw) return defaultValue;
    const QString value = unquoted(*raw);
    qsizetype i = 0;
    while (i < value.size() && (value[i] == u' ' || value[i] == u'\t')) ++i;
    bool negative = false;
    if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) negative = value[i++] == u'-';
    int64_t number = 0;
    for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
        number = std::min<int64_t>(number * 10 + (value[i].unicode() - u'0'), int64_t(1) << 32);
    }
    if (negative) number = -number;
    return int32_t(
        std::clamp<int64_t>(number, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

uint32_t getPrivateProfileSection(const QString& section, QString& returned, uint32_t size, const QString& file) {
    const QString s = cutAtNul(section);
    if (s.isNull()) return giveList({}, returned, size);
    return giveList(load(file).entries(trimmed(s)), returned, size);
}

uint32_t getPrivateProfileSectionNames(QString& returned, uint32_t size, const QString& file) {
    return giveList(load(file).sectionNames(), returned, size);
}

bool writePrivateProfileString(const QString& section, const QString& key, const QString& value, const QString& file) {
    const QString s = cutAtNul(section), k = cutAtNul(key), v = cutAtNul(value);
    if (s.isNull()) return k.isNull() && v.isNull();
    const QString sectionName = trimmed(s), keyName = trimmed(k);
    if (breaksLines(sectionName) || sectionName.contains(u']')) return false;
    if (!k.isNull() &&
        (breaksLines(keyName) || keyName.contains(u'=') || keyName.startsWith(u'[') || keyName.startsWith(u';')))
        return false;
    if (!v.isNull() && breaksLines(v)) return false;

    const QString name = cutAtNul(file);
    QString path;
    if (!name.contains(u'/')) {
        const QString windows = windowsFolder(); // ours: made when first needed
        if (windows.isEmpty() || name.isEmpty()) return false;
        path = windows + u'/' + name;
    } else {
        path = name;
    }
    const QString folder = path.left(path.lastIndexOf(u'/'));
    if (!isFolder(folder.isEmpty() ? QStringLiteral("/") : folder)) return false;

    FileLock lock(path);
    if (!lock.isLocked()) return false;
    const QString target = lock.filePath();
    QByteArray bytes;
    const bool exists = pathExists(target);
    if (exists) {
        const uint32_t attributes = fileAttributes(target);
        if (attributes & (kAttrReadOnly | kAttrDirectory)) return false;
        if (::access(QFile::encodeName(target).constData(), W_OK) != 0) return false;
        if (!readFileContents(target, bytes)) return false;
    }

    IniDocument doc(bytes);
    bool changed;
    if (k.isNull())
        changed = doc.removeSection(sectionName);
    else if (v.isNull())
        changed = doc.removeKey(sectionName, keyName);
    else
        changed = doc.setValue(sectionName, keyName, v);
    if (!changed) return true; // deleting what is not there, or writing what is
    return replaceFileContents(lock, doc.bytes());
}

QString readProfileString(const QString& section, const QString& key, const QString& defaultValue,
                          const QString& file) {
    return lookUp(load(file), cutAtNul(section), cutAtNul(key), defaultValue);
}

QStringList profileSectionNames(const QString& file) { return load(file).sectionNames(); }

QStringList profileKeyNames(const QString& section, const QString& file) {
    return load(file).keyNames(trimmed(cutAtNul(section)));
}

} // namespace plat
