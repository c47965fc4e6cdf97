// The self-installing update: the parameter file for each kind of address, and the start of a
// real updater program in an update folder whose path holds a blank, with every check that
// must keep it from starting.
#include "frmVerchk.h"
#include "self_install.h"
#include "update_folders.h"

#include <plat/ui/fakes.h>

#include "test_env.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace puf = updateinfo::puf;

// The last path part, setup.exe, gives the parameter file name update_setup.puf used throughout.
const QString SetupAddress = QStringLiteral("https://www.zvek.example/dl/setup.exe");

// The line holds eleven comma-separated quoted fields ending in CR LF: the address second, its
// file name third, runselfinstall sixth, and all the others empty.
TEST(ParameterFile, HoldsTheAddressItsFileNameAndTheCommand) {
    const Caddix::SelfInstallFiles files = Caddix::selfInstallFiles(SetupAddress);
    EXPECT_EQ(files.parameterFileName, QStringLiteral("update_setup.puf"));
    EXPECT_EQ(puf::encodeLine(files.fields),
              QByteArray(R"("","https://www.zvek.example/dl/setup.exe","setup.exe","","","runselfinstall",)"
                         R"("","","","","")"
                         "\r\n"));
}

struct NameCase {
    const char* what;
    std::string address; // UTF-8
    std::string fileName;
    std::string parameterFile;
    bool handable;
};

class ParameterFileNames : public ::testing::TestWithParam<NameCase> {};

// Each address fixes the FileName field, the parameter file name and whether the address can be
// handed on. encodeLine must return an empty line exactly when FileName is not a writable field.
TEST_P(ParameterFileNames, FollowTheAddress) {
    const NameCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const Caddix::SelfInstallFiles files = Caddix::selfInstallFiles(QString::fromStdString(c.address));
    EXPECT_EQ(files.fields[puf::FileName], QString::fromStdString(c.fileName));
    EXPECT_EQ(files.parameterFileName, QString::fromStdString(c.parameterFile));
    EXPECT_EQ(Caddix::isHandableAddress(files), c.handable);
    EXPECT_EQ(puf::encodeLine(files.fields).isEmpty(), !puf::isWritableField(files.fields[puf::FileName]));
}

// 150 characters, longer than the 100 the base name is cut to in the parameter file name.
const std::string LongName(150, 'a');

// FileName is the text after the last slash, query included. The base name is the text before
// FileName's last dot, empty when there is none; for example "get?f=a.b.exe" gives "get?f=a.b" and
// then "get_f_a.b". Blanks, quotes, CR, LF, "?", "=" and each non-ASCII character become "_",
// letters, digits, dots and underscores stay, and the base name is cut at 100. Only http or https
// addresses with a host, whose FileName holds no quote, CR, LF or non-ASCII character, can be
// handed on.
INSTANTIATE_TEST_SUITE_P(
    Table, ParameterFileNames,
    ::testing::Values(
        NameCase{"plain", "https://h.example/dl/setup.exe", "setup.exe", "update_setup.puf", true},
        NameCase{"trailing slash", "https://h.example/dl/", "", "update_.puf", true},
        NameCase{"no dot", "https://h.example/dl/setup", "setup", "update_.puf", true},
        NameCase{"several dots", "https://h.example/dl/a.b.c.exe", "a.b.c.exe", "update_a.b.c.puf", true},
        NameCase{"already prefixed", "https://h.example/update_setup.exe", "update_setup.exe",
                 "update_update_setup.puf", true},
        NameCase{"query", "https://h.example/dl/setup.exe?x=1", "setup.exe?x=1", "update_setup.puf", true},
        NameCase{"query with a dot", "https://h.example/get?f=a.b.exe", "get?f=a.b.exe", "update_get_f_a.b.puf", true},
        NameCase{"blank", "https://h.example/dl/my setup.exe", "my setup.exe", "update_my_setup.puf", true},
        NameCase{"quote", "https://h.example/dl/se\"tup.exe", "se\"tup.exe", "update_se_tup.puf", false},
        NameCase{"CR LF", "https://h.example/dl/setup.exe\r\n", "setup.exe\r\n", "update_setup.puf", false},
        NameCase{"CR LF in the base name", "https://h.example/dl/set\r\nup.exe", "set\r\nup.exe", "update_set__up.puf",
                 false},
        NameCase{"beyond ASCII", "https://h.example/dl/s\xc3\xa9tup.exe", "s\xc3\xa9tup.exe", "update_s_tup.puf",
                 false},
        NameCase{"long name cut", "https://h.example/" + LongName + ".exe", LongName + ".exe",
                 "update_" + LongName.substr(0, 100) + ".puf", true},
        NameCase{"empty address", "", "", "update_.puf", false},
        NameCase{"local file", "file:///tmp/setup.exe", "setup.exe", "update_setup.puf", false},
        NameCase{"no slash at all", "setup.exe", "setup.exe", "update_setup.puf", false},
        NameCase{"no host", "https:///setup.exe", "setup.exe", "update_setup.puf", false}));

// A HOME whose path holds a blank, with the update folder in it and a test updater that writes
// the arguments it was started with to a file.
class SelfInstall : public ::testing::Test {
protected:
    // HOME and XDG_CONFIG_HOME point at a fresh directory named "user home", so the rebuilt update
    // folder path holds a blank; both assertions below check that before any case runs.
    void SetUp() override {
        oldHome = qgetenv("HOME");
        oldConfig = qgetenv("XDG_CONFIG_HOME");
        const QString home = testenv::freshDir(QStringLiteral("user home"));
        qputenv("HOME", QFile::encodeName(home));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + QStringLiteral("/.config")));
        // Recomputes the folders from the new HOME. TearDown restores the variables and rebuilds
        // again, so later tests see the usual folders.
        Caddix::BuildUpdateFolders();
        folder = Caddix::updateFolders().update;
        ASSERT_TRUE(folder.contains(u' ')) << folder.toStdString();
        ASSERT_TRUE(QFileInfo(folder).isDir());
        // The folder path ends in a separator, since file names are appended to it directly, both
        // here and for the parameter file.
        updater = folder + QStringLiteral("Swapnel");
        seen = home + QStringLiteral("/seen arguments");
        // The updater writes beside and renames, so the file is whole once it is there.
        writeUpdater(updater,
                     "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" +
                         QFile::encodeName(seen) + ".part' && mv '" + QFile::encodeName(seen) + ".part' '" +
                         QFile::encodeName(seen) + "'\n");

        QObject::connect(&form, &QDialog::finished, [this] { ++ended; });
        // The state a finished check leaves behind: a program update found, tag "0", the first
        // button reading "Visit Site" and the self-install button 5 enabled and visible. Each
        // refused case checks that exactly this state survives.
        form.DoCCRorProgramUpdate = Caddix::found::Program;
        form.ProgramDownLoadUpdateURL = SetupAddress;
        form.cmdGoTag = QStringLiteral("0");
        form.cmdGo[0]->setText(QStringLiteral("Visit Site"));
        form.cmdGo[5]->setEnabled(true);
        form.cmdGo[5]->setVisible(true);
    }
    void TearDown() override {
        qputenv("HOME", oldHome);
        qputenv("XDG_CONFIG_HOME", oldConfig);
        Caddix::BuildUpdateFolders();
    }

    // Mode 0755: writable by the owner alone. The refused cases change the mode or owner from this
    // start.
    static void writeUpdater(const QString& path, const QByteArray& script) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(script);
        file.close();
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
    }

    // What the updater was started with, once it has written it (bounded wait).
    QByteArray seenArguments() {
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(seen) && waited.elapsed() < 20'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QFile file(seen);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList parameterFiles() const {
        // Hidden and System entries are listed too, so a leftover temporary .puf file would still
        // be counted.
        return QDir(folder).entryList({QStringLiteral("*.puf")}, QDir::Files | QDir::Hidden | QDir::System);
    }

    QByteArray oldHome, oldConfig;
    QString folder, updater, seen;
    Caddix::frmVerchk form;
    plat::ui::FakeMessageBoxes boxes;
    int ended = 0;
};

// A start sets IsAutoUpdateInProgress, accepts and finishes the dialog once with no box, and
// resets the dialog: an empty tag, a disabled "&Close" first button, a hidden button 5 and a
// height of 2370 twips.
TEST_F(SelfInstall, StartsTheUpdaterWithTheParameterFileAsOneArgument) {
    form.cmdGo[5]->click();
    EXPECT_TRUE(form.IsAutoUpdateInProgress);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.shown.empty());
    // The first look, as the dialog leaves.
    EXPECT_EQ(form.cmdGoTag, QString());
    EXPECT_EQ(form.cmdGo[0]->text(), QStringLiteral("&Close"));
    EXPECT_FALSE(form.cmdGo[0]->isEnabled());
    EXPECT_FALSE(form.cmdGo[5]->isVisibleTo(&form));
    EXPECT_EQ(form.heightTwips(), 2370);

    const QString parameterFile = folder + QStringLiteral("update_setup.puf");
    EXPECT_EQ(seenArguments(), "1\n" + QFile::encodeName(parameterFile) + "\n");
    QFile file(parameterFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file's content equals the encoded fields for SetupAddress, byte for byte.
    EXPECT_EQ(file.readAll(), puf::encodeLine(Caddix::selfInstallFiles(SetupAddress).fields));
    EXPECT_EQ(parameterFiles(), QStringList{QStringLiteral("update_setup.puf")}); // no temporary left
}

// With CoreComponents found, CCRDownLoadUpdateURL is used instead of the program address; its base
// name "core.components" keeps its inner dot.
TEST_F(SelfInstall, CoreComponentsUseTheirOwnAddress) {
    form.DoCCRorProgramUpdate = Caddix::found::CoreComponents;
    form.CCRDownLoadUpdateURL = QStringLiteral("https://www.zvek.example/dl/core.components.exe");
    form.cmdGo_Click(5);
    EXPECT_TRUE(form.IsAutoUpdateInProgress);
    EXPECT_EQ(seenArguments(), "1\n" + QFile::encodeName(folder) + "update_core.components.puf\n");
}

// A group-writable updater is still started when the group is the user's private one, meaning a
// group named after the user; on any other setup the test is skipped.
TEST_F(SelfInstall, WritableByTheUsersOwnGroupStarts) {
    const passwd* user = ::getpwuid(::geteuid());
    const group* own = ::getgrgid(::getgid());
    if (!user || !own || std::string(user->pw_name) != own->gr_name) GTEST_SKIP() << "no private group";
    // Owner -1 leaves the owner as it is and changes only the group.
    ASSERT_EQ(::chown(QFile::encodeName(updater).constData(), uid_t(-1), ::getgid()), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(updater).constData(), 0775), 0);
    form.cmdGo_Click(5);
    EXPECT_TRUE(form.IsAutoUpdateInProgress);
    EXPECT_EQ(seenArguments(), "1\n" + QFile::encodeName(folder) + "update_setup.puf\n");
}

// arrange alters the fixture for one row and returns false when it could not make the change, such
// as a chown without privilege; the row is then skipped.
struct RefusedCase {
    const char* what;
    std::function<bool(const QString& folder, const QString& updater, Caddix::frmVerchk& form)> arrange;
};

class SelfInstallRefused : public SelfInstall, public ::testing::WithParamInterface<RefusedCase> {};

int chmodPath(const QString& path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode); }

// A group the user is not in, for the group-write rule.
gid_t foreignGroup() {
    // Falls back to gid 65534 when no group named nogroup exists.
    const group* other = ::getgrnam("nogroup");
    return other ? other->gr_gid : gid_t(65534);
}

// Every refusal shows one "could not be started" box and changes nothing else: no start, no close,
// no parameter file, no seen arguments, and the same dialog state.
TEST_P(SelfInstallRefused, StartsNothingAndSaysSo) {
    const RefusedCase& c = GetParam();
    SCOPED_TRACE(c.what);
    if (!c.arrange(folder, updater, form)) GTEST_SKIP() << "needs to change owners";
    const int heightBefore = form.heightTwips();
    form.cmdGo_Click(5);
    // The "no update folder" row cleared the shared update folder path, so it is put back right
    // after the click.
    Caddix::updateFolders().update = folder;

    EXPECT_FALSE(form.IsAutoUpdateInProgress);
    EXPECT_EQ(ended, 0);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("The update could not be started."));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(boxes.shown[0].style, plat::ui::mb::OkOnly | plat::ui::mb::Exclamation);
    // The dialog stays as it was.
    EXPECT_EQ(form.cmdGoTag, QStringLiteral("0"));
    EXPECT_EQ(form.cmdGo[0]->text(), QStringLiteral("Visit Site"));
    EXPECT_TRUE(form.cmdGo[5]->isEnabled());
    // Compared with the height taken before the click rather than with a fixed number.
    EXPECT_EQ(form.heightTwips(), heightBefore);
    // The parameter file is written only right before a start.
    EXPECT_TRUE(parameterFiles().isEmpty());
    EXPECT_FALSE(QFile::exists(seen));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SelfInstallRefused,
    ::testing::Values(
        RefusedCase{"no updater", [](auto&, const QString& u, auto&) { return QFile::remove(u); }},
        RefusedCase{"not executable", [](auto&, const QString& u, auto&) { return chmodPath(u, 0644) == 0; }},
        RefusedCase{"writable by others", [](auto&, const QString& u, auto&) { return chmodPath(u, 0757) == 0; }},
        RefusedCase{"folder writable by others",
                    [](const QString& f, auto&, auto&) { return chmodPath(f, 0777) == 0; }},
        RefusedCase{"writable by another group",
                    [](auto&, const QString& u, auto&) {
                        return ::chown(QFile::encodeName(u).constData(), uid_t(-1), foreignGroup()) == 0 &&
                               chmodPath(u, 0775) == 0;
                    }},
        RefusedCase{"another user's",
                    [](auto&, const QString& u, auto&) {
                        // Changing the owner to a different uid fails without privilege, which
                        // makes arrange return false and skips the row.
                        return ::chown(QFile::encodeName(u).constData(), 65534, gid_t(-1)) == 0;
                    }},
        RefusedCase{"a link to an updater",
                    [](const QString& f, const QString& u, auto&) {
                        // Moves the updater aside to "real" and puts a symbolic link at its old
                        // path, so the link target itself passes the other checks.
                        return QFile::rename(u, f + QStringLiteral("real")) &&
                               QFile::link(f + QStringLiteral("real"), u);
                    }},
        RefusedCase{"a folder in its place",
                    [](auto&, const QString& u, auto&) { return QFile::remove(u) && QDir().mkdir(u); }},
        RefusedCase{"no update folder",
                    [](auto&, auto&, auto&) {
                        // Clears the shared update folder path; the test body restores it after
                        // the click.
                        Caddix::updateFolders().update.clear();
                        return true;
                    }},
        RefusedCase{"nothing found",
                    [](auto&, auto&, Caddix::frmVerchk& form) {
                        // With nothing found, no download address is chosen at all.
                        form.DoCCRorProgramUpdate = Caddix::found::Nothing;
                        return true;
                    }},
        RefusedCase{"local file address",
                    [](auto&, auto&, Caddix::frmVerchk& form) {
                        form.ProgramDownLoadUpdateURL = QStringLiteral("file:///bin/sh");
                        return true;
                    }},
        RefusedCase{"quote in the name", [](auto&, auto&, Caddix::frmVerchk& form) {
                        form.ProgramDownLoadUpdateURL = QStringLiteral("https://h.example/a\"b.exe");
                        return true;
                    }}));

} // namespace
