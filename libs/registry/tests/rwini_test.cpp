// The INI file class against temporary INI files.
#include "clsRWINI.h"
#include "lodestra_testing.h"

#include <plat/base/error.h>
#include <plat/files/shell_folders.h>

#include <QFile>
#include <QFileInfo>

using namespace Lodestra;
using lodestra_testing::sameValue;
using plat::Variant;

namespace {

// Each test gets a fresh folder, and file() builds paths inside it. The class under test is used
// through ini_.
class RWINITest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = testenv::freshDir(QStringLiteral("ini")); }
    QString file(const char* name) const { return dir_ + QLatin1Char('/') + QString::fromUtf8(name); }
    static QByteArray contents(const QString& path) {
        QFile f(path);
        // A file that cannot be opened gives an empty array, so a missing file and an empty file
        // look the same here.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString dir_;
    clsRWINI object_;
    _clsRWINI& ini_ = object_; // with the interface's optional arguments
};

TEST_F(RWINITest, WritesAndReadsOneKey) {
    const QString path = file("a.ini");
    ini_.SaveToProfile("Sect", "Key", "Value", path);
    ini_.SaveToProfile("Sect", "Other", "2", path);
    EXPECT_TRUE(sameValue(ini_.ReadProfile("Sect", "Key", "dflt", path), Variant("Value")));
    // "sect" and "OTHER" still find "Sect" and "Other", so section and key names match regardless
    // of case.
    EXPECT_TRUE(sameValue(ini_.ReadProfile("sect", "OTHER", "dflt", path), Variant("2")));
    // Line endings are normalised so the check holds for CRLF and LF files alike. The keys appear
    // in the order they were written.
    EXPECT_EQ(contents(path).replace("\r\n", "\n"), QByteArray("[Sect]\nKey=Value\nOther=2\n"));
}

struct MissingCase {
    const char* what;
    const char* section;
    const char* key;
};

TEST_F(RWINITest, AMissingFileSectionOrKeyGivesTheDefault) {
    const QString path = file("b.ini");
    ini_.SaveToProfile("Sect", "Key", "Value", path);
    // Each case leaves out one level while the file itself exists, and c.what labels which level
    // is missing.
    for (const MissingCase& c : {MissingCase{"section", "None", "Key"}, MissingCase{"key", "Sect", "None"}}) {
        EXPECT_TRUE(sameValue(ini_.ReadProfile(c.section, c.key, "dflt", path), Variant("dflt"))) << c.what;
    }
    EXPECT_TRUE(sameValue(ini_.ReadProfile("Sect", "Key", "dflt", file("none.ini")), Variant("dflt")));
    // Reading from a file that is not there does not create it.
    EXPECT_FALSE(QFileInfo::exists(file("none.ini")));
}

TEST_F(RWINITest, AValueReadsBackAsItsFirst255Characters) {
    const QString path = file("long.ini");
    QString value;
    // The value is 300 letters cycling through a to z. Only the first 255 come back, so 45 are
    // lost.
    for (int i = 0; i < 300; ++i) value.append(QChar(u'a' + i % 26));
    ini_.SaveToProfile("S", "K", value, path);
    const Variant read = ini_.ReadProfile("S", "K", "", path);
    EXPECT_TRUE(sameValue(read, Variant(value.left(255))));
}

TEST_F(RWINITest, NullNamesListTheFirstKeyOrSection) {
    const QString path = file("lists.ini");
    ini_.SaveToProfile("First", "Alpha", "1", path);
    ini_.SaveToProfile("First", "Beta", "2", path);
    ini_.SaveToProfile("Second", "Gamma", "3", path);
    // A null key lists the keys of the section, and a null section lists the sections. The result
    // read here is just the first name in the list, "Alpha" or "First".
    EXPECT_TRUE(sameValue(ini_.ReadProfile("First", QString(), "dflt", path), Variant("Alpha")));
    EXPECT_TRUE(sameValue(ini_.ReadProfile(QString(), QString(), "dflt", path), Variant("First")));
    // The empty key is an ordinary name, not a list.
    EXPECT_TRUE(sameValue(ini_.ReadProfile("First", "", "dflt", path), Variant("dflt")));
}

TEST_F(RWINITest, NullValueDeletesTheKeyAndNullKeyTheSection) {
    const QString path = file("del.ini");
    ini_.SaveToProfile("S", "K", "v", path);
    ini_.SaveToProfile("S", "L", "w", path);
    ini_.SaveToProfile("T", "M", "x", path);

    // A null value removes only key K, and L in the same section stays.
    ini_.SaveToProfile("S", "K", QString(), path);
    EXPECT_TRUE(sameValue(ini_.ReadProfile("S", "K", "gone", path), Variant("gone")));
    EXPECT_TRUE(sameValue(ini_.ReadProfile("S", "L", "gone", path), Variant("w")));

    // A null key with a null value removes all of section S, L included, while section T is
    // untouched.
    ini_.SaveToProfile("S", QString(), QString(), path);
    EXPECT_TRUE(sameValue(ini_.ReadProfile("S", "L", "gone", path), Variant("gone")));
    EXPECT_TRUE(sameValue(ini_.ReadProfile("T", "M", "gone", path), Variant("x")));
}

TEST_F(RWINITest, TheGlobalPathOverridesThePathArgument) {
    const QString global = file("global.ini");
    // Once a global path is set, the path argument is ignored for both writes and reads. That is
    // why argument.ini is never made and yet reading from it gives "v".
    ini_.setINIPathNameGlobal(global);
    EXPECT_EQ(ini_.INIPathNameGlobal(), global);
    ini_.SaveToProfile("S", "K", "v", file("argument.ini"));
    EXPECT_TRUE(QFileInfo::exists(global));
    EXPECT_FALSE(QFileInfo::exists(file("argument.ini")));
    EXPECT_TRUE(sameValue(ini_.ReadProfile("S", "K", "d", file("argument.ini")), Variant("v")));

    // A null path clears the global one, and the argument counts again.
    ini_.setINIPathNameGlobal(QString());
    EXPECT_TRUE(sameValue(ini_.ReadProfile("S", "K", "d", file("argument.ini")), Variant("d")));
}

TEST_F(RWINITest, WithoutAPathBothUseTheFileInTheWindowsFolder) {
    // Without a path argument, both calls use CLSRWINI.INI in plat::windowsFolder().
    ini_.SaveToProfile("S", "K", "default file");
    EXPECT_TRUE(QFileInfo::exists(plat::windowsFolder() + QStringLiteral("/CLSRWINI.INI")));
    EXPECT_TRUE(sameValue(ini_.ReadProfile("S", "K", "d"), Variant("default file")));
}

TEST_F(RWINITest, AFailedWriteRaisesTheClassError) {
    struct FailCase {
        const char* what;
        QString path;
        QString key;
    };
    // One case writes into a folder that does not exist. The other uses a key containing '=',
    // which is refused.
    const QString missingFolder = file("missing/sub.ini");
    for (const FailCase& c : {FailCase{"folder missing", missingFolder, "K"},
                              FailCase{"key that would break the file", file("c.ini"), "a=b"}}) {
        try {
            ini_.SaveToProfile("S", c.key, "v", c.path);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const plat::AutoError& e) {
            // Both failures raise the same number, source and description, which names the
            // platform call underneath.
            EXPECT_EQ(e.number(), -2147220904) << c.what;
            EXPECT_EQ(e.source(), "LODESTRA.CLSRWINI") << c.what;
            EXPECT_EQ(e.description(), "SaveToProfile (WritePrivateProfileString) Failure!") << c.what;
        }
    }
    // The failed write leaves the missing folder uncreated.
    EXPECT_FALSE(QFileInfo::exists(file("missing")));
}

TEST_F(RWINITest, ReadsGiveWhatThePlatformDeliveredWhateverTheTrimmingChoice) {
    const QString path = file("trim.ini");
    ini_.SaveToProfile("S", "K", "  inner  blanks  ", path);
    EXPECT_EQ(ini_.TrimReturnData(), plat::kTrue);
    for (plat::VBool trim : {plat::kTrue, plat::kFalse}) {
        ini_.setTrimReturnData(trim);
        // With trimming on or off, leading and trailing blanks are gone and the inner double blank
        // stays. The default "dflt  " is trimmed the same way, so the setting makes no difference
        // to these reads.
        EXPECT_TRUE(sameValue(ini_.ReadProfile("S", "K", "d", path), Variant("inner  blanks"))) << trim;
        EXPECT_TRUE(sameValue(ini_.ReadProfile("S", "None", "dflt  ", path), Variant("dflt"))) << trim;
    }
    // Any nonzero value is stored as kTrue, as 5 shows.
    ini_.setTrimReturnData(5);
    EXPECT_EQ(ini_.TrimReturnData(), plat::kTrue);
}

TEST_F(RWINITest, LateBoundCallsTakeTheDefaultFile) {
    std::vector<Variant> save{Variant("S"), Variant("K"), Variant("late")};
    // Called by name with only three arguments, the path falls back to the default file, and
    // SaveToProfile returns an empty Variant.
    EXPECT_TRUE(ini_.invoke("SaveToProfile", plat::CallKind::Method, save).isEmpty());
    std::vector<Variant> read{Variant("S"), Variant("K"), Variant("d")};
    EXPECT_TRUE(sameValue(ini_.invoke("ReadProfile", plat::CallKind::Method, read), Variant("late")));
    std::vector<Variant> none;
    // The property read through invoke gives Variant(true).
    EXPECT_TRUE(sameValue(ini_.invoke("TrimReturnData", plat::CallKind::PropertyGet, none), Variant(true)));
}

} // namespace
