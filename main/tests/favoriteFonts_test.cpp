// Favourite fonts on the settings file: loading in proper case, saving without gaps, the limit of
// 100, duplicates in other capitals, and removing with the selection that follows.
#include "favoriteFonts.h"

#include "globals.h"
#include "modSect.h"
#include "qt_print.h"
#include "test_env.h"

#include <plat/ui/combobox.h>
#include <plat/ui/fakes.h>

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Collects the entries in list order; the fixture boxes are sorted, so expectations are written as
// alphabetical lists.
QStringList entries(const plat::ui::ComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.entryCount(); ++i) out << box.entry(i);
    return out;
}

// Each test gets a fresh folder and settings file under the program name Ormlet, so the favourites
// section is Ormlet_Font_Favorites; both boxes sort their entries.
class FavoriteFonts : public ::testing::Test {
protected:
    FavoriteFonts() {
        gAppName = QStringLiteral("Ormlet");
        gIniPath = testenv::freshDir(QStringLiteral("favs")) + QStringLiteral("/Ormlet.ini");
        favorites.setSorted(true);
        fontSet.setSorted(true);
    }
    // Clearing the globals keeps a later test from inheriting this test's name or file.
    ~FavoriteFonts() override {
        gAppName.clear();
        gIniPath.clear();
    }

    // Replaces the whole settings file with raw bytes, so a test can set up gaps, empty values and
    // keys in other sections.
    void writeFile(const QByteArray& bytes) {
        QFile f(gIniPath);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The sentinel default tells a missing key from a stored one, since ReadIni answers the
    // default only when the file, section or key is absent.
    QString stored(int number) const {
        return ReadIni(QStringLiteral("Ormlet_Font_Favorites"), FavoriteKey(number), QStringLiteral("<none>"), gIniPath)
            .toString();
    }
    // The numbers of the favourites keys the file holds.
    std::vector<int> storedNumbers() const {
        std::vector<int> out;
        for (int i = 1; i <= 100; ++i)
            if (stored(i) != QLatin1String("<none>")) out.push_back(i);
        return out;
    }
    void fill(int n) {
        // Names run Font 000, Font 001 and on, zero-padded to three digits so the sorted order
        // matches the fill order.
        for (int i = 0; i < n; ++i) favorites.addEntry(QStringLiteral("Font %1").arg(i, 3, 10, QLatin1Char('0')));
    }
    // The index addEntry answers becomes the selection, as if the user had picked the name.
    void chooseInFontSet(const QString& name) { fontSet.setListIndex(fontSet.addEntry(name)); }

    plat::ui::ComboBox favorites;
    plat::ui::ComboBox fontSet;
};

TEST_F(FavoriteFonts, ProperCaseSeparatesWordsByBlanksOnly) {
    struct Case {
        QString in, out;
    };
    // Only a letter after a blank starts a word; hyphen and tab do not, the rest of each word is
    // lowered, and accented letters change case too.
    const Case cases[] = {
        {"MS Sans Serif", "Ms Sans Serif"},
        {"courier new", "Courier New"},
        {"  two  blanks ", "  Two  Blanks "},
        {"DejaVu Sans-Mono", "Dejavu Sans-mono"},
        {"tab\tsep", "Tab\tsep"},
        {"ÉCOLE ørsted", "École Ørsted"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ProperCase(c.in), c.out);
}

TEST_F(FavoriteFonts, LoadSkipsGapsAndEmptyValuesAndTheNextSaveClosesThem) {
    writeFile("[Ormlet_Font_Favorites]\nFFS001=courier new\nFFS002=\nFFS003=MS Sans Serif\nFFS100=zapf\n"
              "[Ormlet]\nFFS004=not a favourite\n");
    // Mode 1 loads keys 1 to 100 of the favourites section, skipping the missing FFS002 and the
    // empty one and ignoring FFS004 of the main section; names arrive in proper case, sorted.
    LoadSaveFavoriteFonts(favorites, 1);
    EXPECT_EQ(entries(favorites), (QStringList{"Courier New", "Ms Sans Serif", "Zapf"}));

    // Mode 0 stores the entries as keys 1, 2 and 3 with no gaps, deletes FFS100 and empties the
    // box.
    LoadSaveFavoriteFonts(favorites, 0);
    EXPECT_EQ(favorites.entryCount(), 0);
    EXPECT_EQ(storedNumbers(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(stored(1), "Courier New");
    EXPECT_EQ(stored(2), "Ms Sans Serif");
    EXPECT_EQ(stored(3), "Zapf");
}

TEST_F(FavoriteFonts, KeysOneAndThreeAreSavedAsOneAndTwo) {
    writeFile("[Ormlet_Font_Favorites]\nFFS001=Alpha\nFFS003=Beta\n");
    LoadSaveFavoriteFonts(favorites, 1);
    EXPECT_EQ(entries(favorites), (QStringList{"Alpha", "Beta"}));
    // The gap closes: Beta moves from FFS003 to FFS002.
    LoadSaveFavoriteFonts(favorites, 0);
    EXPECT_EQ(storedNumbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(stored(2), "Beta");
}

TEST_F(FavoriteFonts, LoadingAddsToWhatTheListHolds) {
    writeFile("[Ormlet_Font_Favorites]\nFFS001=Beta\n");
    favorites.addEntry(QStringLiteral("Gamma"));
    LoadSaveFavoriteFonts(favorites, 1);
    // Loading does not clear the box first, so a second load adds Beta again beside Gamma.
    LoadSaveFavoriteFonts(favorites, 1);
    EXPECT_EQ(entries(favorites), (QStringList{"Beta", "Beta", "Gamma"}));
}

TEST_F(FavoriteFonts, SavingCountsOfEntries) {
    struct Case {
        int entries;
        int lastKey;
    };
    // With 101 entries only 100 keys are stored; with 0 every key of the full file is deleted.
    // Each fill starts on the box the previous save emptied.
    const Case cases[] = {{99, 99}, {100, 100}, {0, 0}, {101, 100}};
    for (const Case& c : cases) {
        // A full file first, so every key that must go has something to delete.
        fill(100);
        LoadSaveFavoriteFonts(favorites, 0);
        fill(c.entries);
        LoadSaveFavoriteFonts(favorites, 0);
        const std::vector<int> numbers = storedNumbers();
        // A count equal to lastKey together with a last number equal to lastKey shows the keys run
        // 1 to lastKey without gaps.
        EXPECT_EQ(int(numbers.size()), c.lastKey) << c.entries;
        if (!numbers.empty()) {
            EXPECT_EQ(numbers.back(), c.lastKey) << c.entries;
        }
        EXPECT_EQ(favorites.entryCount(), 0);
    }
}

TEST_F(FavoriteFonts, OtherModesDoNothing) {
    writeFile("[Ormlet_Font_Favorites]\nFFS001=Alpha\n");
    favorites.addEntry(QStringLiteral("Beta"));
    // Any mode besides 0 and 1 leaves both the box and the file as they were.
    LoadSaveFavoriteFonts(favorites, 2);
    EXPECT_EQ(entries(favorites), QStringList{"Beta"});
    EXPECT_EQ(storedNumbers(), std::vector<int>{1});
}

TEST_F(FavoriteFonts, SectionFollowsTheProgramName) {
    gAppName = QStringLiteral("Host");
    favorites.addEntry(QStringLiteral("Alpha"));
    LoadSaveFavoriteFonts(favorites, 0);
    EXPECT_EQ(ReadIni(QStringLiteral("Host_Font_Favorites"), QStringLiteral("FFS001"), QString(), gIniPath).toString(),
              "Alpha");
    // An empty program name still gives a section: the suffix alone.
    gAppName.clear();
    favorites.addEntry(QStringLiteral("Beta"));
    LoadSaveFavoriteFonts(favorites, 0);
    EXPECT_EQ(ReadIni(QStringLiteral("_Font_Favorites"), QStringLiteral("FFS001"), QString(), gIniPath).toString(),
              "Beta");
}

TEST_F(FavoriteFonts, AddTakesTheChosenFontUnlessPresentInAnyCapitals) {
    plat::ui::FakeMessageBoxes boxes;
    favorites.addEntry(QStringLiteral("Ms Sans Serif"));

    chooseInFontSet(QStringLiteral("MS Sans Serif"));
    // The chosen MS Sans Serif matches the listed Ms Sans Serif in other capitals, so nothing is
    // added.
    AddFavoriteFont(fontSet, favorites, nullptr);
    EXPECT_EQ(entries(favorites), QStringList{"Ms Sans Serif"});

    chooseInFontSet(QStringLiteral("Arial"));
    AddFavoriteFont(fontSet, favorites, nullptr);
    // Added as the font list writes it, sorted in; not stored yet.
    EXPECT_EQ(entries(favorites), (QStringList{"Arial", "Ms Sans Serif"}));
    EXPECT_FALSE(QFile::exists(gIniPath));
    // Neither a successful nor a duplicate add shows a message box.
    EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(FavoriteFonts, AddWithNothingChosenDoesNothing) {
    // The entry is added but not chosen, so the font set's list index stays -1.
    fontSet.addEntry(QStringLiteral("Arial"));
    AddFavoriteFont(fontSet, favorites, nullptr);
    EXPECT_EQ(favorites.entryCount(), 0);
}

TEST_F(FavoriteFonts, AddUpToOneHundredThenRefuseWithTheMessage) {
    plat::ui::FakeMessageBoxes boxes;
    fill(99);
    chooseInFontSet(QStringLiteral("Zulu"));
    // The hundredth favourite is still accepted; the limit only refuses a 101st.
    AddFavoriteFont(fontSet, favorites, nullptr);
    EXPECT_EQ(favorites.entryCount(), 100);
    EXPECT_TRUE(boxes.shown.empty());

    chooseInFontSet(QStringLiteral("Yankee"));
    AddFavoriteFont(fontSet, favorites, nullptr);
    EXPECT_EQ(favorites.entryCount(), 100);
    EXPECT_EQ(favorites.findExact(QStringLiteral("Yankee")), -1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].title, "Maximum favorite fonts reached.....100");
    EXPECT_EQ(boxes.shown[0].style, plat::ui::mb::Exclamation | plat::ui::mb::OkOnly);
    const QStringList lines = boxes.shown[0].text.split(QLatin1Char('\n'));
    // Splitting after the tenth line feed leaves an empty eleventh part, checked below.
    ASSERT_EQ(lines.size(), 11); // ten lines, each ended by a line feed
    EXPECT_EQ(lines[2], "Please remove a favorite to add another.");
    EXPECT_EQ(lines[6], "    ");
    EXPECT_EQ(lines[9], "    Procedure_3:   Click remove favorite font from the toolbar.");
    EXPECT_EQ(lines[10], "");
}

// One removal scenario: entries and selection before, entries and selection after, and how many
// clicked signals the removal fires.
struct RemoveCase {
    QStringList before;
    int selected;
    QStringList after;
    int selectedAfter;
    int clicks;
    const char* what;
};

TEST_F(FavoriteFonts, RemoveStoresReloadsAndSelectsTheNeighbour) {
    const RemoveCase cases[] = {
        {{"Only"}, 0, {}, -1, 0, "the only entry: empty, nothing selected"},
        {{"Alpha", "Beta", "Gamma"}, 2, {"Alpha", "Beta"}, 1, 1, "the last: the new last"},
        {{"Alpha", "Beta", "Gamma"}, 1, {"Alpha", "Gamma"}, 1, 1, "the middle: the one that took its place"},
        {{"Alpha", "Beta", "Gamma"}, 0, {"Beta", "Gamma"}, 0, 1, "the first: the new first"},
        {{"Alpha", "Beta"}, -1, {"Alpha", "Beta"}, -1, 0, "nothing selected: stored, nothing selected"},
    };
    for (const RemoveCase& c : cases) {
        favorites.clear();
        for (const QString& name : c.before) favorites.addEntry(name);
        // An entry the file held from before is dropped: the list is the truth.
        WriteIni(FavoritesSection(), FavoriteKey(9), QStringLiteral("Stale"), gIniPath);
        // An index of -1 leaves nothing selected, where removal only stores and reloads.
        favorites.setCurrentIndex(c.selected);
        int clicks = 0;
        // clicked fires once when an entry is left to select and not at all when the box ends
        // empty or had no selection.
        const auto counting = QObject::connect(&favorites, &plat::ui::ComboBox::clicked, [&] { ++clicks; });

        RemoveFavoriteFont(favorites);

        EXPECT_EQ(entries(favorites), c.after) << c.what;
        EXPECT_EQ(favorites.listIndex(), c.selectedAfter) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
        QObject::disconnect(counting);
        // The file holds exactly the remaining entries, so the stale FFS009 written above is gone.
        EXPECT_EQ(int(storedNumbers().size()), int(c.after.size())) << c.what;
    }
}

TEST_F(FavoriteFonts, RemoveBringsBackStoredNamesInProperCase) {
    favorites.addEntry(QStringLiteral("MS Sans Serif"));
    favorites.addEntry(QStringLiteral("ARIAL"));
    favorites.addEntry(QStringLiteral("Zapf"));
    favorites.setCurrentIndex(2);
    // Removal stores the rest and reloads it, so ARIAL and MS Sans Serif return in proper case and
    // resorted; removing the last entry selects the new last, index 1.
    RemoveFavoriteFont(favorites);
    EXPECT_EQ(entries(favorites), (QStringList{"Arial", "Ms Sans Serif"}));
    EXPECT_EQ(favorites.listIndex(), 1);
}

} // namespace
