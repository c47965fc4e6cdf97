/*
 * Keeps, in a text file between runs, whether each font face has the symbol character set, so that
 * a face already seen is not opened again. The constructor loads the file and checks it. isSymbol
 * answers from an entry whose size and modification time still match the file on disk; otherwise
 * it reads the face's tables with FreeType and records the answer. forgetUnasked drops the entries
 * not asked about since the last prune, and save writes the table back under a count and checksum
 * line.
 */
#include <plat/fonts/charset_cache.h>

#include <plat/files/atomic_file.h>
#include <plat/files/company.h>
#include <plat/files/shell_folders.h>

#include <QCryptographicHash>
#include <QDir>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include <sys/stat.h>
#include <unistd.h>

namespace plat::fonts {
namespace {

// First line of the file; a file of another format is not read.
constexpr char kHeader[] = "ormlet-font-charsets 1";
constexpr char kTrailer[] = "end ";
constexpr char kFileName[] = "font-charsets";

// Joins path and face index with a NUL byte, so "/f.ttf" with index 2 becomes "/f.ttf", NUL, "2";
// save splits the key again at that NUL.
QByteArray keyOf(const QByteArray& file, int index) { return file + '\0' + QByteArray::number(index); }

struct FileStamp {
    int64_t size = -1;
    int64_t mtimeNs = -1;
};

// A size of -1 marks a file that could not be stat'ed. The time is in whole nanoseconds, so 2 s
// and 5 ns give 2000000005.
FileStamp stampOf(const QByteArray& file) {
    struct stat st;
    if (::stat(file.constData(), &st) != 0) return {};
    return {int64_t(st.st_size), int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The face's own tables: a symbol cmap anywhere, or the symbol bit of the OS/2 code-page range.
bool faceTablesSymbol(const FaceFile& face) {
    FT_Library lib = nullptr;
    // Each call starts and ends its own FreeType library; when it cannot start, or the face does
    // not open, the answer is false.
    if (FT_Init_FreeType(&lib) != 0) return false;
    bool symbol = false;
    FT_Face ft = nullptr;
    if (FT_New_Face(lib, face.file.constData(), face.index, &ft) == 0) {
        for (int i = 0; i < ft->num_charmaps && !symbol; ++i)
            symbol = ft->charmaps[i]->encoding == FT_ENCODING_MS_SYMBOL;
        if (!symbol)
            if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2)))
                symbol = os2->version != 0xFFFF && (os2->ulCodePageRange1 & 0x80000000u);
        FT_Done_Face(ft);
    }
    FT_Done_FreeType(lib);
    return symbol;
}

QByteArray checksum(QByteArrayView body) { return QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex(); }

bool toInt64(QByteArrayView text, int64_t& value) {
    bool ok = false;
    value = text.toLongLong(&ok);
    return ok;
}

} // namespace

QString defaultCharsetCacheFile() {
    return xdgCacheHome() + u'/' + QLatin1String(kCompanyName) + u'/' + QLatin1String(kFileName);
}

CharsetCache::CharsetCache(QString path) : path_(std::move(path)) { load(); }

void CharsetCache::load() {
    struct stat st;
    const QByteArray native = QFile::encodeName(path_);
    // Another user's file may say anything: it is not ours to believe.
    if (::stat(native.constData(), &st) != 0 || st.st_uid != ::geteuid()) return;
    QByteArray contents;
    if (!readFileContents(path_, contents)) return;

    // The last line holds the number of entries and the checksum of everything before it.
    if (!contents.endsWith('\n')) return;
    // trailerAt is the start of the last line. For the 10 bytes "H\nend 0 X\n", the search from
    // index 8 finds the break at 1, so the body is "H\n" and the trailer is "end 0 X".
    const qsizetype trailerAt = contents.lastIndexOf('\n', contents.size() - 2) + 1;
    const QByteArrayView body = QByteArrayView(contents).first(trailerAt);
    const QList<QByteArray> trailer = contents.mid(trailerAt).chopped(1).split(' ');
    // The trailer was split on blanks, so its first word gets its blank back before it is compared
    // with kTrailer. The checksum must match the body byte for byte.
    if (trailer.size() != 3 || trailer[0] + ' ' != kTrailer || trailer[2] != checksum(body)) return;

    // Entries are gathered apart and moved in only at the end, so any early return leaves the
    // cache empty and untrusted.
    QHash<QByteArray, Entry> entries;
    const QList<QByteArray> lines = body.toByteArray().split('\n');
    // The body ends with a line break, so the split leaves one empty piece last.
    if (lines.isEmpty() || lines.front() != kHeader) return;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        // index size mtime symbol path (the path last: it may hold blanks)
        const QByteArray& line = lines[i];
        qsizetype at = 0;
        int64_t fields[4];
        bool ok = true;
        for (int64_t& field : fields) {
            const qsizetype blank = line.indexOf(' ', at);
            // blank > at rejects an empty field, and also a missing blank, since indexOf then
            // gives -1.
            ok = ok && blank > at && toInt64(QByteArrayView(line).sliced(at, blank - at), field);
            if (!ok) break;
            at = blank + 1;
        }
        // The path must not be empty, the index must fit an int and the flag must be 0 or 1. One
        // bad line rejects the whole file.
        if (!ok || at >= line.size() || fields[0] < 0 || fields[0] > INT32_MAX || (fields[3] != 0 && fields[3] != 1))
            return;
        entries.insert(keyOf(line.mid(at), int(fields[0])), {fields[1], fields[2], fields[3] == 1, false});
    }
    bool counted = false;
    // Duplicate keys collapse in the hash, so a file that repeats a line fails this count.
    if (trailer[1].toLongLong(&counted) != entries.size() || !counted) return;
    entries_ = std::move(entries);
    trusted_ = true;
}

bool CharsetCache::isSymbol(const FaceFile& face) {
    // Fontconfig's yes needs no file and makes no entry. The face is not marked asked, so any
    // stored entry for it is dropped by the next prune.
    if (face.symbolCmap) return true;
    const FileStamp stamp = stampOf(face.file);
    if (stamp.size < 0) return false;
    const QByteArray key = keyOf(face.file, face.index);
    auto it = entries_.find(key);
    if (it != entries_.end() && it->size == stamp.size && it->mtimeNs == stamp.mtimeNs) {
        it->asked = true;
        return it->symbol;
    }
    // Counted before the read, so a face that FreeType cannot open still counts.
    ++opened_;
    const bool symbol = faceTablesSymbol(face);
    // A name that would break the line format is not kept; it is read again next time.
    if (!face.file.contains('\n')) {
        entries_.insert(key, {stamp.size, stamp.mtimeNs, symbol, true});
        changed_ = true;
    }
    return symbol;
}

// Clears asked on the entries it keeps, so each listing marks its faces afresh; each erased entry
// makes the next save write.
void CharsetCache::forgetUnasked() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->asked) {
            it->asked = false;
            ++it;
        } else {
            it = entries_.erase(it);
            changed_ = true;
        }
    }
}

bool CharsetCache::save() {
    // An untrusted cache is written even when nothing changed, so a missing or damaged file is
    // replaced by a well-formed one.
    if (!changed_ && trusted_) return true;
    QByteArray out = QByteArray(kHeader) + '\n';
    for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it) {
        const qsizetype split = it.key().indexOf('\0');
        out += it.key().mid(split + 1) + ' ' + QByteArray::number(it->size) + ' ' + QByteArray::number(it->mtimeNs) +
               ' ' + (it->symbol ? '1' : '0') + ' ' + it.key().left(split) + '\n';
    }
    // The checksum covers the header and entry lines exactly as load's body slices them.
    out += kTrailer + QByteArray::number(entries_.size()) + ' ' + checksum(out) + '\n';

    const qsizetype slash = path_.lastIndexOf(u'/');
    // slash > 0 skips making a folder for a bare file name or for a file directly under the root.
    if (slash > 0 && !QDir().mkpath(path_.left(slash))) return false;
    const FileLock lock(path_);
    if (!replaceFileContents(lock, out)) return false;
    changed_ = false;
    trusted_ = true;
    return true;
}

} // namespace plat::fonts
