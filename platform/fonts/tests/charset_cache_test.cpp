#include <plat/fonts/charset_cache.h>
#include <plat/fonts/fonts.h>

#include "qt_print.h"
#include "test_fonts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace plat::fonts;

namespace {

QString testFace(const char* file) { return qEnvironmentVariable("ORMLET_BUILD_DIR") + "/tests/fonts/faces/" + file; }

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& data) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

// The face with the symbol bit of its OS/2 code-page range set: fontconfig still calls it a
// Unicode face, only its tables tell.
QByteArray withSymbolCodePageBit(QByteArray ttf) {
    auto u16 = [&](qsizetype at) { return (uint8_t(ttf[at]) << 8) | uint8_t(ttf[at + 1]); };
    auto u32 = [&](qsizetype at) { return (uint32_t(u16(at)) << 16) | uint32_t(u16(at + 2)); };
    for (int i = 0; i < u16(4); ++i) {
        const qsizetype record = 12 + 16 * i;
        if (ttf.mid(record, 4) == "OS/2") {
            const qsizetype codePageRange1 = qsizetype(u32(record + 8)) + 78;
            ttf[codePageRange1] = char(uint8_t(ttf[codePageRange1]) | 0x80);
        }
    }
    return ttf;
}

// Moves a file's modification time, as a replacement written a moment later would.
void touchLater(const QString& path, int seconds) {
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    timespec times[2] = {st.st_atim, st.st_mtim};
    times[1].tv_sec += seconds;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

class CharsetCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        fonts_ = dir_.filePath(QStringLiteral("fonts"));
        cacheFile_ = dir_.filePath(QStringLiteral("cache/font-charsets"));
        ASSERT_TRUE(QDir().mkpath(fonts_));
        add("plain.ttf", readAll(testFace("OrmletTestSans.ttf")));
        add("symbol.ttf", readAll(testFace("OrmletTestSymbol.ttf")));
        add("codepage.ttf", withSymbolCodePageBit(readAll(testFace("OrmletTestSans.ttf"))));
        add("raster.bdf", readAll(testFace("OrmletTestRaster.bdf")));
    }

    void add(const char* name, const QByteArray& data) { writeAll(path(name), data); }
    QString path(const char* name) const { return fonts_ + u'/' + QLatin1String(name); }
    // Fontconfig's view: it tells the symbol cmap only when it is the one it chose, which it
    // is not asked here, so the cache must learn every answer from the tables or itself.
    FaceFile face(const char* name) const { return {QFile::encodeName(path(name)), 0, false}; }

    // Asks for every face in `names` (and only those), prunes and saves, as a listing does.
    std::map<std::string, bool> list(CharsetCache& cache, std::initializer_list<const char*> names) {
        std::map<std::string, bool> answers;
        for (const char* name : names) answers[name] = cache.isSymbol(face(name));
        cache.forgetUnasked();
        EXPECT_TRUE(cache.save());
        return answers;
    }

    const std::map<std::string, bool> expected_{
        {"plain.ttf", false}, {"symbol.ttf", true}, {"codepage.ttf", true}, {"raster.bdf", false}};
    QTemporaryDir dir_;
    QString fonts_;
    QString cacheFile_;
};

TEST_F(CharsetCacheTest, AnswersFromTheTablesThenFromTheCacheFile) {
    CharsetCache first(cacheFile_);
    EXPECT_FALSE(first.trusted()); // there is no file yet
    EXPECT_EQ(list(first, {"plain.ttf", "symbol.ttf", "codepage.ttf", "raster.bdf"}), expected_);
    EXPECT_EQ(first.filesOpened(), 4);

    CharsetCache second(cacheFile_);
    EXPECT_TRUE(second.trusted());
    EXPECT_EQ(list(second, {"plain.ttf", "symbol.ttf", "codepage.ttf", "raster.bdf"}), expected_);
    EXPECT_EQ(second.filesOpened(), 0);
}

TEST_F(CharsetCacheTest, FontconfigsSymbolAnswerNeedsNoFile) {
    CharsetCache cache(cacheFile_);
    EXPECT_TRUE(cache.isSymbol({QByteArray("/no/such/face.ttf"), 0, true}));
    EXPECT_FALSE(cache.isSymbol({QByteArray("/no/such/face.ttf"), 0, false}));
    EXPECT_EQ(cache.filesOpened(), 0);
}

TEST_F(CharsetCacheTest, AFaceAddedIsReadOnce) {
    CharsetCache(cacheFile_).save();
    {
        CharsetCache cache(cacheFile_);
        list(cache, {"plain.ttf"});
    }
    CharsetCache cache(cacheFile_);
    EXPECT_EQ(list(cache, {"plain.ttf", "codepage.ttf"}),
              (std::map<std::string, bool>{{"plain.ttf", false}, {"codepage.ttf", true}}));
    EXPECT_EQ(cache.filesOpened(), 1);
    CharsetCache next(cacheFile_);
    list(next, {"plain.ttf", "codepage.ttf"});
    EXPECT_EQ(next.filesOpened(), 0);
}

TEST_F(CharsetCacheTest, AFaceRemovedLeavesTheCache) {
    {
        CharsetCache cache(cacheFile_);
        list(cache, {"plain.ttf", "codepage.ttf"});
    }
    ASSERT_TRUE(readAll(cacheFile_).contains(QFile::encodeName(path("codepage.ttf"))));
    {
        CharsetCache cache(cacheFile_);
        list(cache, {"plain.ttf"});
    }
    EXPECT_FALSE(readAll(cacheFile_).contains(QFile::encodeName(path("codepage.ttf"))));
    EXPECT_TRUE(readAll(cacheFile_).contains(QFile::encodeName(path("plain.ttf"))));
}

TEST_F(CharsetCacheTest, AFaceReplacedUnderItsNameIsReadAgain) {
    // The same size and name, another character set: only the modification time tells.
    const QByteArray plain = readAll(path("plain.ttf"));
    const QByteArray symbol = withSymbolCodePageBit(plain);
    ASSERT_EQ(plain.size(), symbol.size());
    {
        CharsetCache cache(cacheFile_);
        EXPECT_FALSE(cache.isSymbol(face("plain.ttf")));
        cache.save();
    }
    add("plain.ttf", symbol);
    touchLater(path("plain.ttf"), 5);
    CharsetCache cache(cacheFile_);
    EXPECT_TRUE(cache.isSymbol(face("plain.ttf")));
    EXPECT_EQ(cache.filesOpened(), 1);

    // Another file of another size under the name is read again as well.
    cache.save();
    add("plain.ttf", readAll(testFace("OrmletTestSymbol.ttf")));
    CharsetCache after(cacheFile_);
    EXPECT_TRUE(after.isSymbol(face("plain.ttf")));
    EXPECT_EQ(after.filesOpened(), 1);
}

TEST_F(CharsetCacheTest, ADamagedCacheFileIsIgnoredAndRebuilt) {
    {
        CharsetCache cache(cacheFile_);
        list(cache, {"plain.ttf", "symbol.ttf", "codepage.ttf", "raster.bdf"});
    }
    const QByteArray good = readAll(cacheFile_);
    ASSERT_TRUE(good.contains(" 0 " + QFile::encodeName(path("plain.ttf"))));
    QByteArray flipped = good;
    flipped.replace(" 0 " + QFile::encodeName(path("plain.ttf")), " 1 " + QFile::encodeName(path("plain.ttf")));
    const struct {
        const char* what;
        QByteArray contents;
    } cases[] = {
        {"empty", QByteArray()},
        {"truncated", good.left(good.size() / 2)},
        {"without its last line", good.left(good.lastIndexOf('\n', good.size() - 2) + 1)},
        {"an answer changed", flipped},
        {"another format", "ormlet-font-charsets 99\n" + good.mid(good.indexOf('\n') + 1)},
        {"binary noise", QByteArray(4096, '\xff')},
        {"a line without fields", good.left(good.indexOf('\n') + 1) + "garbage\n" + good.mid(good.indexOf('\n') + 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeAll(cacheFile_, c.contents);
        CharsetCache cache(cacheFile_);
        EXPECT_FALSE(cache.trusted());
        EXPECT_EQ(list(cache, {"plain.ttf", "symbol.ttf", "codepage.ttf", "raster.bdf"}), expected_);
        EXPECT_EQ(cache.filesOpened(), 4);
        EXPECT_TRUE(CharsetCache(cacheFile_).trusted()); // rebuilt
    }
}

TEST_F(CharsetCacheTest, AnotherUsersCacheFileIsRefused) {
    // A well-formed file that lies: it was made while a plain face stood under the name, and the
    // symbol face put there since carries the old size and time.
    const QByteArray symbol = readAll(path("codepage.ttf"));
    add("codepage.ttf", readAll(testFace("OrmletTestSans.ttf")));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(path("codepage.ttf")).constData(), &st), 0);
    {
        CharsetCache cache(cacheFile_);
        EXPECT_FALSE(cache.isSymbol(face("codepage.ttf")));
        cache.save();
    }
    add("codepage.ttf", symbol);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path("codepage.ttf")).constData(), times, 0), 0);
    EXPECT_FALSE(CharsetCache(cacheFile_).isSymbol(face("codepage.ttf"))); // our own file is believed

    const uid_t other = ::geteuid() == 65534 ? 65533 : 65534;
    if (::chown(QFile::encodeName(cacheFile_).constData(), other, gid_t(-1)) != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    CharsetCache cache(cacheFile_);
    EXPECT_FALSE(cache.trusted());
    EXPECT_TRUE(cache.isSymbol(face("codepage.ttf")));
    EXPECT_EQ(cache.filesOpened(), 1);
}

// The families with the symbol character set, as the symbol font set lists them.
QStringList symbolFamilies() {
    QStringList names;
    for (const FontFamily& f : families())
        if (f.charset == kSymbolCharset) names << f.name;
    return names;
}

TEST(FontEnumerationCache, TheSameFamiliesWithAndWithoutTheCacheFile) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("zvek/font-charsets"));
    setCharsetCacheFile(file);
    const std::vector<FontFamily> before = families();
    EXPECT_EQ(symbolFamilies(), QStringList{testfonts::symbol});
    ASSERT_TRUE(QFile::exists(file));

    setCharsetCacheFile(file); // a new start: what the process knew is gone, the file is read
    EXPECT_EQ(symbolFamilies(), QStringList{testfonts::symbol});
    const std::vector<FontFamily> after = families();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        EXPECT_EQ(after[i].type, before[i].type);
        EXPECT_EQ(after[i].charset, before[i].charset);
    }
    setCharsetCacheFile(QString());
}

} // namespace
