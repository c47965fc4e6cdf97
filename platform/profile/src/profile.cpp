#include <plat/profile/profile.h>

#include <plat/base/text.h>
#include <plat/files/atomic_file.h>
#include <plat/files/files.h>
#include <plat/files/shell_folders.h>

#include "ini_document.h"

#include <QFile>
#include <QMutex>

#include <ctime>
#include <limits>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace plat {

// The file that a ProfileBatch holds locked, and its document with the batch's writes.
struct detail::ProfileBatchState {
    QString path;
    std::unique_ptr<FileLock> lock;
    bool writable = false;
    bool changed = false;
    IniDocument doc;
};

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

// What tells one state of a file from another: the file (device and inode), its size and the
// nanosecond times of its last change. Every write here replaces the file by a new one.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    int64_t modified = 0, changed = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const QString& path) {
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// The last files parsed, so that reading key after key of a large file parses it once. An entry
// serves only while its file's stamp is unchanged, and only once its file is older than the
// file system's clock step: a file rewritten in place within one step keeps its stamp.
struct Parsed {
    FileStamp stamp;
    IniDocument doc;
};
constexpr size_t kParsedFiles = 4;
constexpr int64_t kClockStepNs = 50'000'000;

bool settled(const FileStamp& stamp) {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const int64_t nowNs = int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    return nowNs - std::max(stamp.modified, stamp.changed) > kClockStepNs;
}

struct Store {
    QMutex mutex; // every profile call of the process, one at a time
    std::vector<Parsed> parsed;
    detail::ProfileBatchState* batch = nullptr;
};

Store& store() {
    static Store s;
    return s;
}

// The parsed file, read again only when it changed; the caller holds the store's mutex. A
// missing file is an empty one; null when the file is there but cannot be read, or is no file.
IniDocument* parsedFile(Store& s, const QString& path) {
    static IniDocument missing;
    missing = IniDocument();
    // The stamp before the bytes: a file replaced in between is read again next time.
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp) return pathExists(path) ? nullptr : &missing;
    for (Parsed& p : s.parsed)
        if (p.stamp == *stamp && settled(p.stamp)) return &p.doc;
    std::erase_if(s.parsed, [&](const Parsed& p) { return p.stamp == *stamp; });
    QByteArray bytes;
    if (!readFileContents(path, bytes)) return nullptr;
    if (s.parsed.size() >= kParsedFiles) s.parsed.erase(s.parsed.begin());
    s.parsed.push_back({*stamp, IniDocument(std::move(bytes))});
    return &s.parsed.back().doc;
}

void remember(Store& s, const QString& path, IniDocument doc) {
    const std::optional<FileStamp> stamp = stampOf(path);
    std::erase_if(s.parsed, [&](const Parsed& p) { return stamp && p.stamp == *stamp; });
    if (!stamp) return;
    if (s.parsed.size() >= kParsedFiles) s.parsed.erase(s.parsed.begin());
    s.parsed.push_back({*stamp, std::move(doc)});
}

// Runs `use` on the file's document: the open batch's when it holds this file.
template <class F>
auto withDocument(const QString& file, F&& use) {
    Store& s = store();
    QMutexLocker locker(&s.mutex);
    const QString path = profilePath(file);
    if (s.batch && s.batch->path == path) return use(std::as_const(s.batch->doc));
    const IniDocument* doc = path.isEmpty() ? nullptr : parsedFile(s, path);
    return use(doc ? *doc : IniDocument());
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

// The file a write goes to: a bare name lies in our Windows folder (made when first needed).
// Null when it has no name or its folder does not exist.
QString writePath(const QString& file) {
    const QString name = cutAtNul(file);
    QString path;
    if (!name.contains(u'/')) {
        const QString windows = windowsFolder();
        if (windows.isEmpty() || name.isEmpty()) return QString();
        path = windows + u'/' + name;
    } else {
        path = name;
    }
    const QString folder = path.left(path.lastIndexOf(u'/'));
    return isFolder(folder.isEmpty() ? QStringLiteral("/") : folder) ? path : QString();
}

// A missing file may be made; an existing one must be a file we may write.
bool writableTarget(const QString& target) {
    if (!pathExists(target)) return true;
    if (fileAttributes(target) & (kAttrReadOnly | kAttrDirectory)) return false;
    return ::access(QFile::encodeName(target).constData(), W_OK) == 0;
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
    return withDocument(file, [&](const IniDocument& doc) {
        if (s.isNull()) return giveList(doc.sectionNames(), returned, size);
        if (k.isNull()) return giveList(doc.keyNames(trimmed(s)), returned, size);
        return giveValue(lookUp(doc, s, k, defaultValue), returned, size);
    });
}

int32_t getPrivateProfileInt(const QString& section, const QString& key, int32_t defaultValue, const QString& file) {
    const QString s = cutAtNul(section), k = cutAtNul(key);
    if (s.isNull() || k.isNull()) return defaultValue;
    const std::optional<QString> raw =
        withDocument(file, [&](const IniDocument& doc) { return doc.rawValue(trimmed(s), trimmed(k)); });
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
    return giveList(withDocument(file, [&](const IniDocument& doc) { return doc.entries(trimmed(s)); }), returned,
                    size);
}

uint32_t getPrivateProfileSectionNames(QString& returned, uint32_t size, const QString& file) {
    return giveList(withDocument(file, [](const IniDocument& doc) { return doc.sectionNames(); }), returned, size);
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

    const QString path = writePath(file);
    if (path.isEmpty()) return false;
    auto edit = [&](IniDocument& doc) {
        if (k.isNull()) return doc.removeSection(sectionName);
        if (v.isNull()) return doc.removeKey(sectionName, keyName);
        return doc.setValue(sectionName, keyName, v);
    };

    Store& shared = store();
    QMutexLocker locker(&shared.mutex);
    if (shared.batch && shared.batch->path == path) {
        if (!shared.batch->writable) return false;
        shared.batch->changed |= edit(shared.batch->doc);
        return true;
    }
    FileLock lock(path);
    if (!lock.isLocked() || !writableTarget(lock.filePath())) return false;
    const IniDocument* parsed = parsedFile(shared, lock.filePath());
    if (!parsed) return false;
    IniDocument doc = *parsed;
    if (!edit(doc)) return true; // deleting what is not there, or writing what is
    if (!replaceFileContents(lock, doc.fileBytes())) return false;
    remember(shared, lock.filePath(), std::move(doc));
    return true;
}

ProfileBatch::ProfileBatch(const QString& file) {
    const QString path = writePath(file);
    Store& s = store();
    QMutexLocker locker(&s.mutex);
    if (path.isEmpty() || s.batch) return; // one batch at a time: a nested one does nothing
    batch_ = std::make_unique<detail::ProfileBatchState>();
    batch_->path = path;
    batch_->lock = std::make_unique<FileLock>(path);
    const IniDocument* parsed = batch_->lock->isLocked() && writableTarget(batch_->lock->filePath())
                                    ? parsedFile(s, batch_->lock->filePath())
                                    : nullptr;
    batch_->writable = parsed != nullptr;
    if (parsed) batch_->doc = *parsed;
    s.batch = batch_.get();
}

ProfileBatch::~ProfileBatch() { commit(); }

bool ProfileBatch::commit() {
    if (!batch_) return true;
    Store& s = store();
    QMutexLocker locker(&s.mutex);
    s.batch = nullptr;
    const std::unique_ptr<detail::ProfileBatchState> batch = std::move(batch_);
    if (!batch->writable) return false;
    if (!batch->changed) return true;
    if (!replaceFileContents(*batch->lock, batch->doc.fileBytes())) return false;
    remember(s, batch->lock->filePath(), std::move(batch->doc));
    return true;
}

QString readProfileString(const QString& section, const QString& key, const QString& defaultValue,
                          const QString& file) {
    return withDocument(
        file, [&](const IniDocument& doc) { return lookUp(doc, cutAtNul(section), cutAtNul(key), defaultValue); });
}

QStringList profileSectionNames(const QString& file) {
    return withDocument(file, [](const IniDocument& doc) { return doc.sectionNames(); });
}

QStringList profileKeyNames(const QString& section, const QString& file) {
    return withDocument(file, [&](const IniDocument& doc) { return doc.keyNames(trimmed(cutAtNul(section))); });
}

} // namespace plat
