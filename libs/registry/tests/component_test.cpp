// The Lodestra library as its callers reach it: registered under its ProgIDs and class IDs,
// bound early and late, and driven from outside through comcall.
#include "comcall_run.h"
#include "lodestra_testing.h"

#include <Lodestra/Lodestra.h>
#include <plat/com/com.h>
#include <plat/shell/fakes.h>

#include <QFileInfo>
#include <QProcess>

using namespace Lodestra;
namespace reg = plat::reg;

namespace {

// The folder the build put its output in, read from ORMLET_BUILD_DIR; empty when the variable is
// unset.
QString buildDir() { return QString::fromLocal8Bit(qgetenv("ORMLET_BUILD_DIR")); }

// A class's ProgID and the class ID it must resolve to.
struct ClassCase {
    const char* progId;
    plat::com::Guid clsid;
};

TEST(LodestraLibrary, EveryClassIsRegisteredAndCreatable) {
    for (const ClassCase& c :
         {ClassCase{kProgId_clsKWTZReg, CLSID_clsKWTZReg}, ClassCase{kProgId_clsRWINI, CLSID_clsRWINI},
          ClassCase{kProgId_clsSHGFP, CLSID_clsSHGFP}, ClassCase{kProgId_clsAssociation, CLSID_clsAssociation}}) {
        SCOPED_TRACE(c.progId);
        // Each ProgID resolves to its class ID, and the class can be created by either.
        EXPECT_EQ(plat::com::classIdFromProgId(QString::fromLatin1(c.progId)), c.clsid);
        EXPECT_TRUE(plat::com::createObject(QString::fromLatin1(c.progId)));
        EXPECT_TRUE(plat::com::createObject(c.clsid));
    }
    // Early-bound creation through each interface; clsSHGFP's is tried in its own test below.
    EXPECT_TRUE(plat::com::createInstance<_clsKWTZReg>(CLSID_clsKWTZReg));
    EXPECT_TRUE(plat::com::createInstance<_clsRWINI>(CLSID_clsRWINI));
    EXPECT_TRUE(plat::com::createInstance<_clsAssociation>(CLSID_clsAssociation));
}

// One registry per process: a key the caller opened is the library's key too.
TEST(LodestraLibrary, ReadsAKeyTheCallerOpened) {
    ASSERT_TRUE(
        lodestra_testing::setRaw(reg::HKEY_CURRENT_USER, "Software\\Shared", "V", reg::REG_SZ, QByteArray("mine", 5)));
    reg::HKEY key = 0;
    ASSERT_EQ(reg::RegOpenKeyEx(reg::HKEY_CURRENT_USER, "Software\\Shared", 0, reg::KEY_READ, &key),
              reg::ERROR_SUCCESS);
    const plat::ObjectRef o = plat::com::createObject(QString::fromLatin1(kProgId_clsKWTZReg));
    ASSERT_TRUE(o);
    // The handle travels as a 32-bit integer, the form QueryValueEx takes.
    std::vector<plat::Variant> args{int32_t(REG_SZ), int32_t(key), QStringLiteral("V"), QStringLiteral("none")};
    EXPECT_EQ(o->invoke(QStringLiteral("QueryValueEx"), plat::CallKind::Method, args).toString(),
              QStringLiteral("mine"));
    // The key still closes cleanly, so the library left the caller's handle open.
    EXPECT_EQ(reg::RegCloseKey(key), reg::ERROR_SUCCESS);
}

// The test's change-notice fake receives what the library created by ProgID sends.
TEST(LodestraLibrary, NoticesGoToTheFakeOfTheProcess) {
    // Lives for the whole test, so it covers the call below.
    plat::FakeNotifier notifier;
    const plat::ObjectRef o = plat::com::createObject(QString::fromLatin1(kProgId_clsAssociation));
    ASSERT_TRUE(o);
    // Seven arguments; the verb and the marker come from the optional defaults.
    std::vector<plat::Variant> args{QStringLiteral("/opt/Shared/shared"),
                                    QStringLiteral("Shared"),
                                    QStringLiteral("Document"),
                                    QStringLiteral("Shared document"),
                                    QStringLiteral(".shd"),
                                    QStringLiteral("/opt/Shared/shared.png"),
                                    int16_t(0)};
    // The Boolean variant is compared as a number against kTrue.
    EXPECT_EQ(o->invoke(QStringLiteral("CreateAssociation"), plat::CallKind::Method, args).toLong(), plat::kTrue);
    EXPECT_FALSE(notifier.notices.empty());
}

TEST(LodestraLibrary, SpecialFoldersBoundEarlyFallBackToTheLibrarysFolder) {
    auto folders = plat::com::createInstance<_clsSHGFP>(CLSID_clsSHGFP);
    ASSERT_TRUE(folders);
    // In this environment the application-data folder is the one XDG_CONFIG_HOME names.
    EXPECT_EQ(folders->GetShFolderByCSIDL(CSIDL_APPDATA), QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")));
    // The test expects 255 to name no folder, so the answer is the library's own folder.
    const QString own = folders->GetShFolderByCSIDL(static_cast<C_SIDL_TYPES>(255));
    // Canonical paths make the comparison ignore symlinks and spelling differences; both sides are
    // empty if the folder does not exist.
    EXPECT_EQ(QFileInfo(own).canonicalFilePath(), QFileInfo(buildDir() + "/lib").canonicalFilePath());
}

TEST(LodestraComcall, DrivesTheINIClass) {
    const QString dir = testenv::freshDir(QStringLiteral("comcall"));
    // --let sets a property, --call invokes a method and --get reads a property; s: marks a text
    // argument.
    const testenv::ComcallRun ok = testenv::comcall({"Lodestra.clsRWINI",
                                                     "--let",
                                                     "INIPathNameGlobal",
                                                     "s:" + dir + "/cli.ini",
                                                     "--call",
                                                     "SaveToProfile",
                                                     "s:Sect",
                                                     "s:Key",
                                                     "s:\"two words\"",
                                                     "--call",
                                                     "ReadProfile",
                                                     "s:Sect",
                                                     "s:Key",
                                                     "s:dflt",
                                                     "--call",
                                                     "ReadProfile",
                                                     "s:Sect",
                                                     "s:None",
                                                     "s:dflt",
                                                     "--get",
                                                     "TrimReturnData"});
    EXPECT_EQ(ok.exit, 0) << ok.err.toStdString();
    // One output line per call or get: empty for SaveToProfile, the saved text read back, the
    // default for the missing key, and the TrimReturnData default as a Boolean.
    EXPECT_EQ(ok.out.toStdString(), "empty\ns:\"two words\"\ns:\"dflt\"\nb:True\n");

    const testenv::ComcallRun failed = testenv::comcall(
        {"Lodestra.clsRWINI", "--call", "SaveToProfile", "s:S", "s:K", "s:V", "s:" + dir + "/missing/cli.ini"});
    // The raised error ends the run with exit code 2, and the error's number, source and
    // description go to stderr.
    EXPECT_EQ(failed.exit, 2);
    EXPECT_EQ(failed.err.toStdString(),
              "error -2147220904 [LODESTRA.CLSRWINI] SaveToProfile (WritePrivateProfileString) Failure!\n");
}

TEST(LodestraComcall, DrivesTheRegistryClass) {
    // The base key is set through SectionKeyAsGlobal, and the last call passes nothing as the
    // application object.
    const testenv::ComcallRun r = testenv::comcall({"Lodestra.clsKWTZReg",
                                                    "--let",
                                                    "SectionKeyAsGlobal",
                                                    "s:LodestraCli",
                                                    "--call",
                                                    "SaveValueEx",
                                                    "i4:4",
                                                    "s:Count",
                                                    "s:7",
                                                    "--call",
                                                    "GetValueEx",
                                                    "i4:4",
                                                    "s:Count",
                                                    "i4:0",
                                                    "--call",
                                                    "GetValueEx",
                                                    "i4:1",
                                                    "s:Count",
                                                    "s:dflt",
                                                    "--call",
                                                    "GetValueEx",
                                                    "i4:1",
                                                    "s:None",
                                                    "i4:5",
                                                    "--call",
                                                    "GetValueCUADR",
                                                    "i4:1",
                                                    "s:Count",
                                                    "s:dflt",
                                                    "nothing"});
    // Exit code 2 comes from the last call, which needs an application object; the four calls
    // before it still print.
    EXPECT_EQ(r.exit, 2);
    // Type code 4 saves 7 as a number and reads it back as one. Code 1 reads the same value as
    // text. The missing value under code 1 turns the number default 5 into text.
    EXPECT_EQ(r.out.toStdString(), "empty\ni4:7\ns:\"7\"\ns:\"5\"\n");
    EXPECT_EQ(r.err.toStdString(),
              "error -2147220003 [Lodestra] App Object Required from calling App, fill type with App Object\n");
    // The value went to this test's registry store.
    const auto stored = lodestra_testing::getRaw(reg::HKEY_CURRENT_USER, "LodestraCli", "Count");
    // The save with code 4 stored a four-byte number, low byte first.
    EXPECT_EQ(stored.type, reg::REG_DWORD);
    EXPECT_EQ(stored.data, QByteArray("\x07\0\0\0", 4));
}

} // namespace
