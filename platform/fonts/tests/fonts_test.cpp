#include <plat/fonts/fonts.h>

#include "qt_print.h"
#include "scoped_fontconfig.h"
#include "test_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plat::fonts;

TEST(FontEnumeration, ListsTheInstalledFacesWithTheirKinds) {
    const std::vector<FontFamily> list = families();
    ASSERT_EQ(list.size(), 4u);
    struct Expected {
        QString name;
        FontType type;
        uint8_t charset;
    };
    const Expected expected[] = {
        {testfonts::raster, FontType::Raster, kAnsiCharset},
        {testfonts::sans, FontType::TrueType, kAnsiCharset},
        {testfonts::serif, FontType::TrueType, kAnsiCharset},
        {testfonts::symbol, FontType::TrueType, kSymbolCharset},
    };
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].name, expected[i].name);
        EXPECT_EQ(list[i].type, expected[i].type) << list[i].name.toStdString();
        EXPECT_EQ(list[i].charset, expected[i].charset) << list[i].name.toStdString();
    }
}

TEST(FontEnumeration, CharsetOfAFamily) {
    struct Case {
        QString family;
        uint8_t charset;
    };
    const Case cases[] = {
        {testfonts::symbol, kSymbolCharset}, {testfonts::sans, kAnsiCharset},
        {testfonts::raster, kAnsiCharset},   {QStringLiteral("No Such Family"), kAnsiCharset},
        {QString(), kAnsiCharset},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(charsetOf(c.family), c.charset) << c.family.toStdString();
        EXPECT_EQ(isSymbolFont(c.family), c.charset == kSymbolCharset);
    }
}

TEST(CharOfCode, CodePageCharacterOrSymbolArea) {
    struct Case {
        uint8_t code;
        bool symbol;
        char16_t expected;
    };
    const Case cases[] = {
        {0x20, false, u' '},   {0x41, false, u'A'},   {0x7F, false, 0x007F}, {0x80, false, 0x20AC},
        {0x81, false, 0x0081}, {0x8A, false, 0x0160}, {0x9F, false, 0x0178}, {0xA0, false, 0x00A0},
        {0xFF, false, 0x00FF}, {0x20, true, 0xF020},  {0x41, true, 0xF041},  {0x80, true, 0xF080},
        {0xFF, true, 0xF0FF},
    };
    for (const Case& c : cases)
        EXPECT_EQ(charOfCode(c.code, c.symbol).unicode(), c.expected) << int(c.code) << " " << c.symbol;
}

// The character given for a symbol font is one the font draws: its own glyph of that code.
TEST(CharOfCode, SymbolFontDrawsItsGlyphForTheCode) {
    for (uint8_t code : {uint8_t(0x41), uint8_t(0x80), uint8_t(0xB7)}) {
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            QFont font(testfonts::symbol);
            font.setPixelSize(100);
            font.setStyleStrategy(QFont::NoFontMerging);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QPointF(10, 150), QString(charOfCode(code, isSymbolFont(testfonts::symbol))));
        }
        EXPECT_EQ(testfonts::readSymbol(img, QPointF(10, 150), 100), code);
    }
}

// With the test fonts only, no metric aliases are configured: a family that is missing has no
// equivalent, even though fontconfig would draw it with the fallback face.
TEST(InstalledOrEquivalent, WithoutAliasesOnlyInstalledFamilies) {
    struct Case {
        QString family;
        QString expected;
    };
    const Case cases[] = {
        {testfonts::sans, testfonts::sans},
        {QStringLiteral("ormlet test serif"), testfonts::serif},
        {QStringLiteral("Times New Roman"), QString()},
        {QStringLiteral("Arial"), QString()},
        {QString(), QString()},
    };
    for (const Case& c : cases) EXPECT_EQ(installedOrEquivalent(c.family), c.expected) << c.family.toStdString();
}

QStringList namesOf(const std::vector<FontFamily>& list) {
    QStringList names;
    for (const FontFamily& f : list) names << f.name;
    return names;
}

// The listing is made once for a run and made again when Qt's own font list changes; a change
// fontconfig alone sees (here, a face rejected) shows only then.
TEST(FontEnumeration, ListingIsKeptUntilQtsFontListChanges) {
    const QStringList all = namesOf(families());
    ASSERT_TRUE(all.contains(testfonts::serif));
    {
        testfonts::ScopedFontConfig config(
            "<selectfont><rejectfont><pattern><patelt name=\"family\"><string>Ormlet Test Serif</string>"
            "</patelt></pattern></rejectfont></selectfont>");
        ASSERT_TRUE(config.ok());
        EXPECT_EQ(namesOf(families()), all);

        emit qGuiApp->fontDatabaseChanged();
        QStringList withoutSerif = all;
        withoutSerif.removeAll(testfonts::serif);
        EXPECT_EQ(namesOf(families()), withoutSerif);
    }
    emit qGuiApp->fontDatabaseChanged();
    EXPECT_EQ(namesOf(families()), all);
}

// A listing prefetched on another thread is the listing; one left unused is joined at exit.
TEST(FontEnumeration, PrefetchedListingIsTheSame) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("font-charsets"));
    setCharsetCacheFile(file);
    const std::vector<FontFamily> listed = families();
    setCharsetCacheFile(file);
    prefetchFamilies();
    const std::vector<FontFamily> prefetched = families();
    ASSERT_EQ(prefetched.size(), listed.size());
    for (size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(prefetched[i].name, listed[i].name);
        EXPECT_EQ(prefetched[i].type, listed[i].type);
        EXPECT_EQ(prefetched[i].charset, listed[i].charset);
    }
    setCharsetCacheFile(QString());
    prefetchFamilies();
}

// A metric alias (bound "same") is an equivalent; a looser alias (a preferred or default family,
// bound weakly) is not; the first installed alias wins.
TEST(InstalledOrEquivalent, MetricAliasesOfTheConfiguration) {
    testfonts::ScopedFontConfig config(
        "<alias binding=\"same\"><family>Times New Roman</family>"
        "<accept><family>Not Installed Serif</family><family>Ormlet Test Serif</family></accept></alias>"
        "<alias><family>Arial</family><prefer><family>Ormlet Test Sans</family></prefer></alias>"
        "<alias><family>Arial</family><default><family>Ormlet Test Sans</family></default></alias>");
    ASSERT_TRUE(config.ok());
    EXPECT_EQ(installedOrEquivalent(QStringLiteral("Times New Roman")), testfonts::serif);
    EXPECT_EQ(installedOrEquivalent(QStringLiteral("times new roman")), testfonts::serif);
    EXPECT_EQ(installedOrEquivalent(QStringLiteral("Arial")), QString());
    EXPECT_EQ(installedOrEquivalent(testfonts::sans), testfonts::sans);
}

// A name Qt has stays as it is; a missing one becomes the face Qt itself falls back to, so
// that naming it changes no pixel.
TEST(DrawableFamily, TheFaceQtWouldDraw) {
    struct Case {
        const char* what;
        QString family;
    };
    const Case cases[] = {
        {"installed", testfonts::sans},
        {"installed, other case", QStringLiteral("ormlet test serif")},
        {"a Windows design font", QStringLiteral("MS Sans Serif")},
        {"a missing family", QStringLiteral("Verdana")},
        {"Qt's generic default", QStringLiteral("Sans Serif")},
    };
    for (const Case& c : cases) {
        const QString drawable = drawableFamily(c.family);
        const QString fallback = QFontInfo(QFont(c.family)).family();
        EXPECT_EQ(QFontInfo(QFont(drawable)).family(), fallback) << c.what;
        if (QFontDatabase::hasFamily(c.family))
            EXPECT_EQ(drawable, c.family) << c.what;
        else
            EXPECT_TRUE(QFontDatabase::hasFamily(drawable)) << c.what;
    }
    EXPECT_EQ(drawableFamily(QString()), QString());
}
