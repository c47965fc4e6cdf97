/*
 * Tests the settings-file helpers. ReadIni and WriteIni each take a section, a key, a value or
 * default, and a file path, so every test points them at an Ormlet.ini in a folder of its own.
 * Each test checks both what ReadIni returns and the raw text WriteIni leaves behind. The cases
 * cover a missing file or folder, null versus empty values, long values, letter case in names and
 * an empty section name. TrimNul and FavoriteKey get table-style checks of their own.
 */
#include "modSect.h"

#include "qt_print.h"
#include "test_env.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns the file's text decoded as UTF-8, or a null QString when the file cannot be opened, so a
// missing file reads as no text and contains() fails on it.
QString readFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(f.readAll());
}

// Replaces the whole file with the raw bytes given. ASSERT_TRUE in a void helper returns only from
// this helper, so the calling test carries on even if the open failed.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Each test gets a folder from testenv::freshDir, and ini names a file in it. The missing-file
// test expects that file not to exist yet when the test starts.
class SettingsFile : public ::testing::Test {
protected:
    QString folder = testenv::freshDir(QStringLiteral("ini"));
    QString ini = folder + QStringLiteral("/Ormlet.ini");
};

// ReadIni falls back to the default it is given, an empty default included. Reading never creates
// the file; only the first WriteIni does.
TEST_F(SettingsFile, MissingFileGivesDefaultsAndFirstWriteCreatesIt) {
    EXPECT_EQ(ReadIni(QStringLiteral("Ormlet"), kKeyFontSizeIndex, QStringLiteral("18"), ini).toString(), "18");
    EXPECT_EQ(ReadIni(QStringLiteral("Ormlet"), kKeyFontSizeIndex, QString(), ini).toString(), "");
    EXPECT_FALSE(QFile::exists(ini));

    WriteIni(QStringLiteral("Ormlet"), kKeyFontSizeIndex, QStringLiteral("5"), ini);
    EXPECT_TRUE(QFile::exists(ini));
    EXPECT_EQ(ReadIni(QStringLiteral("Ormlet"), kKeyFontSizeIndex, QStringLiteral("18"), ini).toString(), "5");
}

TEST_F(SettingsFile, ValuesAreReadAsTextAndNotTrimmed) {
    writeFile(ini, "[Ormlet]\nOrmFontNameIndex1=\"  Courier New  \"\nOrmFontSizeIndex=07\n");
    // The quotes in the file are stripped but the blanks inside them are kept. The result is a
    // string Variant even though a blank default was passed.
    const plat::Variant v = ReadIni(QStringLiteral("Ormlet"), kKeyFontNameIndex1, QStringLiteral(" "), ini);
    EXPECT_TRUE(v.isString());
    EXPECT_EQ(v.toString(), "  Courier New  ");
    // Section and key are matched whatever their case, and the stored text 07 converts to the
    // integer 7 through toInteger.
    EXPECT_EQ(ReadIni(QStringLiteral("ormlet"), QStringLiteral("ormfontsizeindex"), QString(), ini).toInteger(), 7);
}

TEST_F(SettingsFile, LongValueIsReadAsItsFirst254Characters) {
    QString value;
    // Builds 300 letters cycling through a to z (index 27 gives 'b'), so a cut at any other length
    // shows up as a mismatch.
    for (int i = 0; i < 300; ++i) value += QChar(u'a' + i % 26);
    WriteIni(QStringLiteral("Ormlet"), QStringLiteral("Long"), value, ini);
    EXPECT_EQ(ReadIni(QStringLiteral("Ormlet"), QStringLiteral("Long"), QString(), ini).toString(), value.left(254));
    // The whole value is in the file: only the read is cut.
    EXPECT_TRUE(readFile(ini).contains(value));
}

TEST_F(SettingsFile, NullValueDeletesTheKeyAndEmptyValueKeepsIt) {
    WriteIni(QStringLiteral("Ormlet"), kKeyCloseOnCopy, QStringLiteral("1"), ini);
    WriteIni(QStringLiteral("Ormlet"), kKeyCloseOnInsert, QStringLiteral("1"), ini);

    // A null QString removes the key, while emptyText() keeps the key with nothing after the
    // equals sign. The check accepts either line ending.
    WriteIni(QStringLiteral("Ormlet"), kKeyCloseOnCopy, QString(), ini);
    WriteIni(QStringLiteral("Ormlet"), kKeyCloseOnInsert, plat::emptyText(), ini);

    const QString text = readFile(ini);
    EXPECT_FALSE(text.contains(QLatin1String("OrmCloseOnCopy")));
    EXPECT_TRUE(text.contains(QLatin1String("OrmCloseOnInsert=\n")) ||
                text.contains(QLatin1String("OrmCloseOnInsert=\r\n")));
    // The removed key reads back as the default, while the emptied key reads back as empty text
    // and does not fall back to the default.
    EXPECT_EQ(ReadIni(QStringLiteral("Ormlet"), kKeyCloseOnCopy, QStringLiteral("0"), ini).toString(), "0");
    EXPECT_EQ(ReadIni(QStringLiteral("Ormlet"), kKeyCloseOnInsert, QStringLiteral("0"), ini).toString(), "");
}

TEST_F(SettingsFile, WriteIntoMissingFolderFailsSilently) {
    // The parent folder does not exist. WriteIni neither creates it nor reports anything, and a
    // later read gets the default.
    const QString nowhere = folder + QStringLiteral("/missing/Ormlet.ini");
    WriteIni(QStringLiteral("Ormlet"), kKeyLargeView, QStringLiteral("1"), nowhere);
    EXPECT_FALSE(QFile::exists(nowhere));
    EXPECT_EQ(ReadIni(QStringLiteral("Ormlet"), kKeyLargeView, QStringLiteral("0"), nowhere).toString(), "0");
}

TEST_F(SettingsFile, EmptySectionNameIsASectionOfItsOwn) {
    // A host that gives a folder but no program name: main section "", favourites "_Font_Favorites".
    WriteIni(plat::emptyText(), kKeyLargeView, QStringLiteral("1"), ini);
    // Appending kSectionFavoritesSuffix to the empty name gives the section _Font_Favorites, and
    // FavoriteKey(1) gives FFS001; both are read back below by their literal names.
    WriteIni(plat::emptyText() + kSectionFavoritesSuffix, FavoriteKey(1), QStringLiteral("Arial"), ini);
    EXPECT_EQ(ReadIni(plat::emptyText(), kKeyLargeView, QStringLiteral("0"), ini).toString(), "1");
    EXPECT_EQ(ReadIni(QStringLiteral("_Font_Favorites"), QStringLiteral("FFS001"), QString(), ini).toString(), "Arial");
    // The Ormlet section stays empty, so an empty section name is not mapped onto the program's
    // usual section.
    EXPECT_EQ(ReadIni(QStringLiteral("Ormlet"), kKeyLargeView, QStringLiteral("0"), ini).toString(), "0");
}

// Text up to the first NUL comes back unchanged, blanks included. Only text without a NUL is
// trimmed, and only of spaces. The result is never a null QString, even for null input.
TEST(TrimNul, CutsAtTheFirstNulElseTrimsBlanks) {
    struct Case {
        QString in;
        QString out;
    };
    const Case cases[] = {
        {QStringLiteral("  ab c ") + QChar(0) + QStringLiteral("xyz"), QStringLiteral("  ab c ")},
        {QChar(0) + QStringLiteral("abc"), QStringLiteral("")},
        {QStringLiteral("  ab c  "), QStringLiteral("ab c")},
        {QStringLiteral("\tab\t"), QStringLiteral("\tab\t")}, // blanks only, not tabs
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("   "), QStringLiteral("")},
    };
    for (const Case& c : cases) {
        const QString got = TrimNul(c.in);
        EXPECT_EQ(got, c.out);
        EXPECT_FALSE(got.isNull());
    }
    EXPECT_FALSE(TrimNul(QString()).isNull());
}

// The number is zero-padded to three digits after FFS, so 42 gives FFS042 and 100 stays FFS100.
TEST(FavoriteKey, IsFfsAndThreeDigits) {
    EXPECT_EQ(FavoriteKey(1), "FFS001");
    EXPECT_EQ(FavoriteKey(42), "FFS042");
    EXPECT_EQ(FavoriteKey(100), "FFS100");
}

} // namespace
