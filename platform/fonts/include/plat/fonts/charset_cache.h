#pragma once
// The character set of each font face, remembered between starts, so that a start opens no font
// file it has seen before. Fontconfig's own cache tells a face with a symbol cmap; the rest (a face
// that is symbol only by the OS/2 code-page bit, or by a symbol cmap beside a Unicode one) needs
// the file's tables, which this cache keeps, keyed by file, face index, size and modification
// time, so that a file that changed is read again.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <cstdint>
#include <plat/fonts/export.h>

namespace plat::fonts {

struct PLAT_FONTS_EXPORT FaceFile {
    QByteArray file;         // the path as fontconfig gives it
    int index = 0;           // the face within the file
    bool symbolCmap = false; // fontconfig's answer: its chosen cmap is the symbol cmap
};

class PLAT_FONTS_EXPORT CharsetCache {
public:
    // Reads the cache file. One that is missing, damaged, of another format or not the user's own
    // is not trusted: the cache starts empty and the next save replaces it.
    explicit CharsetCache(QString path);

    // Whether the face is of the symbol character set: a symbol cmap, or the symbol bit of the OS/2
    // code-page range. A face whose file is unreadable is not.
    bool isSymbol(const FaceFile& face);

    // Forgets the faces not asked about since the cache was read or last pruned: after a question
    // for every installed face, what remains is the installed set.
    void forgetUnasked();

    // Writes the cache (atomically) when it changed since it was read; false when that failed.
    bool save();

    const QString& path() const { return path_; }
    // Whether the cache file was read and trusted.
    bool trusted() const { return trusted_; }
    // Font files opened for their tables since the cache was made.
    int filesOpened() const { return opened_; }

private:
    struct Entry {
        int64_t size = 0;
        int64_t mtimeNs = 0;
        bool symbol = false;
        bool asked = false;
    };
    void load();

    QString path_;
    QHash<QByteArray, Entry> entries_; // by file and face index
    bool trusted_ = false;
    bool changed_ = false;
    int opened_ = 0;
};

// The cache file of the current user: "font-charsets" in the company's folder of $XDG_CACHE_HOME.
PLAT_FONTS_EXPORT QString defaultCharsetCacheFile();

} // namespace plat::fonts
