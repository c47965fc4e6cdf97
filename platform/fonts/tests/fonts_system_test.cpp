#include <plat/fonts/fonts.h>

#include "test_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

using namespace plat::fonts;

// With the machine's fonts in view: one entry per family, plain names, nothing that fontconfig
// does not list (Qt's generic names are not fonts).
TEST(FontEnumerationWithSystemFonts, NamesAreRealFamiliesOnce) {
    const std::vector<FontFamily> list = families();
    QSet<QString> names;
    for (const FontFamily& f : list) {
        EXPECT_FALSE(f.name.contains(QLatin1Char('['))) << f.name.toStdString();
        EXPECT_FALSE(names.contains(f.name)) << f.name.toStdString();
        names.insert(f.name);
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.name.toUtf8().constData()));
        FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* set = FcFontList(nullptr, pattern, objects);
        EXPECT_GT(set ? set->nfont : 0, 0) << f.name.toStdString();
        if (set) FcFontSetDestroy(set);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
    }
    EXPECT_TRUE(names.contains(testfonts::sans));
    EXPECT_TRUE(names.contains(testfonts::symbol));
}

// The machine's configuration offers metric-compatible faces for the common Windows families
// (the program's dependencies install Liberation): each name gives itself where it is installed,
// else one of its metric aliases, never a face of another design.
TEST(FontEnumerationWithSystemFonts, WindowsFamiliesHaveTheirMetricEquivalents) {
    struct Case {
        QString family;
        QSet<QString> accepted;
    };
    const Case cases[] = {
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Times New Roman"), QStringLiteral("Tinos"), QStringLiteral("Liberation Serif"),
          QStringLiteral("Thorndale"), QStringLiteral("Thorndale AMT")}},
        {QStringLiteral("Arial"),
         {QStringLiteral("Arial"), QStringLiteral("Arimo"), QStringLiteral("Liberation Sans"), QStringLiteral("Albany"),
          QStringLiteral("Albany AMT")}},
    };
    for (const Case& c : cases) {
        const QString found = installedOrEquivalent(c.family);
        EXPECT_TRUE(c.accepted.contains(found)) << c.family.toStdString() << " gave " << found.toStdString();
    }
}

// The windows' design families draw in the installed face nearest in width (the program's
// dependencies install both): in widgets, which ask Qt, and on the drawing surfaces, which ask
// drawableFamily. Fontconfig's own choice for all three is the wider DejaVu Sans.
TEST(FontEnumerationWithSystemFonts, DesignFamiliesDrawInTheirNearestInstalledFace) {
    struct Case {
        QString design;
        QString face;
    };
    const Case cases[] = {
        {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")},
        {QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("ms sans serif"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")},
    };
    for (const Case& c : cases)
        if (!QFontDatabase::hasFamily(c.face)) GTEST_SKIP() << c.face.toStdString() << " is not installed";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.design.toStdString());
        const QString expected = QFontDatabase::hasFamily(c.design) ? c.design : c.face;
        EXPECT_EQ(QFontInfo(QFont(c.design, 8)).family().toStdString(), expected.toStdString()) << "widget font";
        EXPECT_EQ(drawableFamily(c.design).toStdString(), expected.toStdString()) << "surface font";
    }
}
