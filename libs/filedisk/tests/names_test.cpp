#include "fada_fixture.h"

#include "test_env.h"

#include <QDir>
#include <QFile>

using namespace Tamblin;
using plat::Variant;

namespace {

struct SplitCase {
    Variant path;
    const char* separator;
    const char* front;
    const char* fullName;
    const char* name;
    const char* extension;
};

class Splitting : public Fada, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(Splitting, TakesThePathApartByText) {
    const SplitCase& c = GetParam();
    const QString sep = QString::fromUtf8(c.separator);
    EXPECT_EQ(fada.GetFrontPath(c.path, sep), QString::fromUtf8(c.front));
    EXPECT_EQ(fada.GetNameFullFile(c.path, sep), QString::fromUtf8(c.fullName));
    EXPECT_EQ(fada.GetNameFile(c.path, sep), QString::fromUtf8(c.name));
    EXPECT_EQ(fada.GetFileExtensionType(c.path), QString::fromUtf8(c.extension));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Splitting,
    ::testing::Values(SplitCase{"/dir/File.txt", "/", "/dir", "File.txt", "File", "txt"},
                      SplitCase{"File.txt", "/", "", "File.txt", "File", "txt"},
                      SplitCase{"/dir/", "/", "/dir", "", "", "/dir/"},
                      SplitCase{"/dir/Archive.tar.gz", "/", "/dir", "Archive.tar.gz", "Archive.tar", "gz"},
                      SplitCase{"/dir/README", "/", "/dir", "README", "", "/dir/README"},
                      SplitCase{"/dir/.profile", "/", "/dir", ".profile", "", "profile"},
                      SplitCase{"/dir.old/File", "/", "/dir.old", "File", "", "old/File"},
                      SplitCase{"https://example.com/files/setup-2.1.exe", "/", "https://example.com/files",
                                "setup-2.1.exe", "setup-2.1", "exe"},
                      SplitCase{"C:\\Dir\\File.txt", "\\", "C:\\Dir", "File.txt", "File", "txt"},
                      SplitCase{"a::b::c.d", "::", "a::b", "c.d", "c", "d"},
                      SplitCase{"/dir/File.txt", "", "", "/dir/File.txt", "/dir/File", "txt"},
                      SplitCase{int32_t(1234), "/", "", "1234", "", "1234"},
                      SplitCase{Variant::null(), "/", "", "", "", ""}, SplitCase{Variant(), "/", "", "", "", ""}));

TEST_F(Fada, SplittingDefaultsToTheNativeSeparator) {
    const Variant path(QStringLiteral("/opt/app/bin/run.sh"));
    EXPECT_EQ(fada.GetFrontPath(path), QStringLiteral("/opt/app/bin"));
    EXPECT_EQ(fada.GetNameFullFile(path), QStringLiteral("run.sh"));
    EXPECT_EQ(fada.GetNameFile(path), QStringLiteral("run"));
    EXPECT_EQ(fada.GetWorkingPath(QStringLiteral("/opt/app/bin/run.sh")), QStringLiteral("/opt/app/bin"));
    EXPECT_EQ(fada.GetWorkingPath(QStringLiteral("run.sh")), QString());
    EXPECT_EQ(fada.GetWorkingPath(QStringLiteral("/")), QString());
}

TEST_F(Fada, GetPathQualifiedPutsOnOrTakesOffOneSeparator) {
    struct Case {
        const char* path;
        int32_t type;
        const char* separator;
        const char* expected;
    };
    const Case cases[] = {
        {"/dir", QPT_QualifyWithSlash, "/", "/dir/"},
        {"/dir/", QPT_QualifyWithSlash, "/", "/dir/"},
        {"/dir", QPT_QualifyWOutSlash, "/", "/dir"},
        {"/dir/", QPT_QualifyWOutSlash, "/", "/dir"},
        {"/dir//", QPT_QualifyWOutSlash, "/", "/dir/"},
        {"/dir/", 7, "/", "/dir"},
        {"", QPT_QualifyWithSlash, "/", ""},
        {"", QPT_QualifyWOutSlash, "/", ""},
        {"C:\\Dir", QPT_QualifyWithSlash, "\\", "C:\\Dir\\"},
        {"a//", QPT_QualifyWithSlash, "//", "a////"},
        {"a//", QPT_QualifyWOutSlash, "//", "a//"},
        {"/", QPT_QualifyWOutSlash, "/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fada.GetPathQualified(QString::fromUtf8(c.path), enmQualifyPathType(c.type),
                                        QString::fromUtf8(c.separator)),
                  QString::fromUtf8(c.expected))
            << c.path << " " << c.type;
    EXPECT_EQ(fada.GetPathQualified(QStringLiteral("/dir")), QStringLiteral("/dir/"));
}

struct InAppCase {
    const char* test;
    const char* app;
    Variant separator;
    bool expected;
};

class IsPathInAppPath : public Fada, public ::testing::WithParamInterface<InAppCase> {};

TEST_P(IsPathInAppPath, HoldsOnlyForPathsBelowTheFolder) {
    const InAppCase& c = GetParam();
    EXPECT_EQ(fada.IsPathInAppPath(QString::fromUtf8(c.test), QString::fromUtf8(c.app), c.separator),
              c.expected ? -1 : 0)
        << c.test << " in " << c.app;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, IsPathInAppPath,
    ::testing::Values(InAppCase{"/opt/Program Files/App/Data", "/OPT/PROGRAM FILES/APP", "/", true},
                      InAppCase{"/opt/app", "/opt/app", "/", true}, InAppCase{"/opt/app/", "/opt/app", "/", true},
                      InAppCase{"/opt/Application", "/opt/App", "/", false},
                      // Containment is a prefix: a folder of the same name deeper down is no match.
                      InAppCase{"/home/me/opt/app/x", "/opt/app", "/", false}, InAppCase{"/opt/app/x", "", "/", false},
                      InAppCase{"", "", "/", false}, InAppCase{"", "/opt/app", "/", false},
                      InAppCase{"C:\\Program Files\\App\\Data", "c:\\program files\\app", "\\", true},
                      InAppCase{"C:\\Program Files\\Application", "C:\\Program Files\\App", "\\", false},
                      InAppCase{"/opt/appx", "/opt/app", Variant::null(), true},
                      // Compared after working out "." and ".." steps on the text.
                      InAppCase{"/opt/app/../etc/passwd", "/opt/app", "/", false},
                      InAppCase{"/opt/app/data/../../app/x", "/opt/app", "/", true},
                      InAppCase{"/opt/app/./x", "/opt/./app//", "/", true},
                      InAppCase{"/opt/app/x/..", "/opt/app", "/", true},
                      InAppCase{"/opt/app/../../../opt/app/x", "/opt/app", "/", true},
                      InAppCase{"/tmp/x", "/opt/app/../../tmp", "/", true},
                      InAppCase{"C:\\Program Files\\App\\..\\Other", "C:\\Program Files\\App", "\\", false}));

TEST_F(Fada, IsPathInAppPathDefaultsToTheNativeSeparator) {
    EXPECT_EQ(fada.IsPathInAppPath(QStringLiteral("/opt/app/data"), QStringLiteral("/opt/app")), -1);
    EXPECT_EQ(fada.IsPathInAppPath(QStringLiteral("/opt/application"), QStringLiteral("/opt/app")), 0);
}

class Attributes : public Fada {
protected:
    void SetUp() override {
        dir = testenv::freshDir(QStringLiteral("attrib"));
        file = dir + QStringLiteral("/plain.txt");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QString dir, file;
};

TEST_F(Attributes, GetFileAttribReadsTheAttributeWord) {
    EXPECT_EQ(fada.GetFileAttrib(dir + QStringLiteral("/missing")), 0);
    EXPECT_NE(fada.GetFileAttrib(dir) & 16, 0);
    EXPECT_EQ(fada.GetFileAttrib(file) & (16 | 1 | 2), 0);
    QFile hidden(dir + QStringLiteral("/.hidden"));
    ASSERT_TRUE(hidden.open(QIODevice::WriteOnly));
    EXPECT_NE(fada.GetFileAttrib(hidden.fileName()) & 2, 0);
}

TEST_F(Attributes, SettAttrOnOffChangesReadOnly) {
    EXPECT_EQ(fada.SettAttrOnOff(file, 1, plat::kTrue), 0);
    EXPECT_NE(fada.GetFileAttrib(file) & 1, 0);
    EXPECT_FALSE(QFileInfo(file).permissions() & QFile::WriteOwner);
    // Already so: nothing to write.
    EXPECT_EQ(fada.SettAttrOnOff(file, 1, plat::kTrue), 0);
    EXPECT_EQ(fada.SettAttrOnOff(file, 1, plat::kFalse), 0);
    EXPECT_EQ(fada.GetFileAttrib(file) & 1, 0);
    EXPECT_TRUE(QFileInfo(file).permissions() & QFile::WriteOwner);
}

TEST_F(Attributes, SettAttrOnOffReportsWhatCannotBeDone) {
    const QString missing = dir + QStringLiteral("/missing");
    EXPECT_EQ(fada.SettAttrOnOff(missing, 1, plat::kFalse), 7);
    EXPECT_EQ(fada.SettAttrOnOff(missing, 1, plat::kTrue), 6);
    // Hidden and system cannot be held by a file here.
    EXPECT_EQ(fada.SettAttrOnOff(file, 2, plat::kTrue), 6);
    EXPECT_EQ(fada.SettAttrOnOff(file, 4, plat::kTrue), 6);
    EXPECT_EQ(fada.SettAttrOnOff(file, 2, plat::kFalse), 0); // not hidden: nothing to clear
    // Bits a file here cannot hold read back unchanged: not done, and the attributes stay.
    const int16_t before = fada.GetFileAttrib(file);
    for (int32_t bit : {32, 128, 256, 2048}) {
        SCOPED_TRACE(bit);
        if (before & bit) {
            EXPECT_EQ(fada.SettAttrOnOff(file, bit, plat::kFalse), 7);
        } else {
            EXPECT_EQ(fada.SettAttrOnOff(file, bit, plat::kTrue), 6);
            EXPECT_EQ(fada.SettAttrOnOff(file, bit, plat::kFalse), 0); // not set: nothing to clear
        }
        EXPECT_EQ(fada.GetFileAttrib(file), before);
    }
    // Neither True nor False: nothing happens.
    EXPECT_EQ(fada.SettAttrOnOff(file, 1, 1), 0);
    EXPECT_EQ(fada.GetFileAttrib(file) & 1, 0);
    EXPECT_EQ(fada.SettAttrOnOff(missing, 1, 5), 0);
}

} // namespace
