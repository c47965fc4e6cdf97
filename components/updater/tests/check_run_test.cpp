// The check run against the loopback server: the outcome's tag, icon, caption, buttons and
// height, and the files left behind.
#include "frmVerchk.h"
#include "update_folders.h"

#include <updateinfo/company_info.h>
#include <updateinfo/programs_list.h>
#include <updateinfo/records.h>
#include <updateinfo/update_server.h>

#include "loopback_http.h"
#include "recording_alert.h"
#include "support/update_files.h"

#include <plat/base/oledate.h>
#include <plat/ui/pointer.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

namespace {

using testsupport::LoopbackHttp;
using testsupport::Route;
namespace testgen = updateinfo::testgen;
namespace maker = updateinfo::maker;

// With servePui, "100010000" makes the program current and "100020000" makes it newer.
constexpr double ProgramVersion = 100010000; // 1.1.0

// Drives frmVerchk directly, without the updater class. Each test fills the form's properties,
// shows it and waits for its timer-started run to end.
class CheckRun : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv(updateinfo::UpdateServerVariable, server.url("").toEncoded());
        // The folders are built before the path is read; otherwise updateInformation could still
        // be the empty default.
        Caddix::BuildUpdateFolders();
        folder = Caddix::updateFolders().updateInformation;
        QFile::remove(folder + QStringLiteral("/zvek_programs.txt"));
        // The company file is removed, so tests see only the Ormlet.pci that their own run writes.
        QFile::remove(folder + QStringLiteral("/Ormlet.pci"));
        Caddix::downloadTiming() = plat::net::Limits{0, 500, 3000};
    }
    void TearDown() override { qunsetenv(updateinfo::UpdateServerVariable); }

    // Serves a programs list whose IZVEKCCR entry holds the given core version.
    void serveList(const QByteArray& coreVersion) {
        server.route(
            "/programs/zvek_programs.txt",
            Route::bytes(maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QString::fromLatin1(coreVersion)}})));
    }
    // Every field is fixed except the two versions. The zip size "x1" is not a number, and the
    // what's-new text carries markup; NewerProgramShowsItsTextsAsPlainText checks how both are
    // shown.
    void servePui(const QByteArray& programVersion, const QByteArray& coreVersion) {
        maker::UpdateInfoSpec spec;
        spec.fields[updateinfo::pui::ProgramVersion] = programVersion;
        spec.fields[updateinfo::pui::ProgramVersionText] = "1.2.0";
        spec.fields[updateinfo::pui::ProgramSize] = "2048";
        spec.fields[updateinfo::pui::ZipSize] = "x1";
        spec.fields[updateinfo::pui::WhatsNew] = "<b>new</b> things";
        spec.fields[updateinfo::pui::CoreVersion] = coreVersion;
        server.route("/programs/ormlet/ormlet.pui", Route::bytes(maker::makeUpdateInfoFile(spec)));
    }

    // Shows the dialog and waits (bounded) for its run to end.
    void run(Caddix::frmVerchk& form) {
        form.ProgramNameEx = QStringLiteral("Ormlet");
        form.ProgramShortName = QStringLiteral("Ormlet");
        form.ProgramURLpath = server.url("/programs/ormlet/ormlet.pui").toString();
        form.ProgramVersionForCheck = ProgramVersion;
        // Showing the form is what starts the check run; nothing else here calls RunUpdateCheck.
        form.show();
        QElapsedTimer waited;
        waited.start();
        while (!form.runDone() && waited.elapsed() < 20'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // An ASSERT failing in this helper returns only from the helper, so the calling test still
        // goes on to its own checks.
        ASSERT_TRUE(form.runDone());
        // Whatever the outcome, the busy pointer is gone.
        EXPECT_EQ(plat::ui::screenPointer(), plat::ui::ScreenPointer::Default);
    }

    LoopbackHttp server;
    // Unanswered alerts leave failed dialogs visible, which lets the tests read them.
    caddixtest::ScopedAlertBox alerts{false}; // an alert is recorded and left unanswered
    QString folder;
};

// There is no recorded list on disk, the server's list says "0" and the update information says
// core version "5". The core components are offered with tag "0", tag::UpdateFound, in core mode:
// cmdGo(5) is shown, cmdGo(1) is hidden and optInfos(1) is disabled.
TEST_F(CheckRun, FirstCheckOffersTheCoreComponents) {
    serveList("0");
    servePui("100020000", "5");
    Caddix::frmVerchk form;
    run(form);
    EXPECT_EQ(form.cmdGoTag, QStringLiteral("0"));
    EXPECT_EQ(form.DoCCRorProgramUpdate, 1);
    EXPECT_EQ(form.image1Icon[1], Caddix::icon::UpdateFound);
    EXPECT_EQ(form.lblAddress->caption(),
              QStringLiteral("A newer version of the (ZVEK Core Components Update) is available.\nNew version: 5"));
    EXPECT_EQ(form.txtWN->toPlainText(), QStringLiteral("ZVEK Core Components Update"));
    EXPECT_EQ(form.heightTwips(), 4530);
    EXPECT_TRUE(form.cmdGo[5]->isVisibleTo(&form));
    EXPECT_FALSE(form.cmdGo[1]->isVisibleTo(&form));
    EXPECT_FALSE(form.optInfos[1]->isEnabled());
    // The downloaded update information is not kept as Ormlet.pui.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ormlet.pui")));
}

// The core components' version is shown as the number compared, in decimal digits with its
// fraction.
TEST_F(CheckRun, CoreVersionShownInDecimalWithItsFraction) {
    struct Case {
        const char* what;
        const char* field; // the core components' version as the update information holds it
        const char* shown;
    };
    // "2.50" shows as "2.5", and 1E20 shows as 21 digits, because the parsed number is printed
    // rather than the field's text.
    const Case cases[] = {
        {"a fraction", "2.5", "2.5"},
        {"a whole number", "200010037", "200010037"},
        {"a long fraction", "1.23456789012", "1.23456789012"},
        {"trailing zeros: the number, not the text", "2.50", "2.5"},
        {"small: no exponent", "0.00001", "0.00001"},
        {"large: no exponent", "1E20", "100000000000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case removes the list the previous run left, so every case starts the same way.
        QFile::remove(folder + QStringLiteral("/zvek_programs.txt"));
        serveList("0");
        // The program version equals ProgramVersion, so only the core components can be newer.
        servePui("100010000", c.field);
        Caddix::frmVerchk form;
        run(form);
        EXPECT_EQ(form.DoCCRorProgramUpdate, Caddix::found::CoreComponents);
        EXPECT_EQ(form.lblAddress->caption(),
                  QStringLiteral("A newer version of the (ZVEK Core Components Update) is available.\nNew version: ") +
                      QLatin1String(c.shown));
    }
}

// Every field lands in its own property or size label: each holds a text of its own, so two
// fields swapped show up.
TEST_F(CheckRun, EachFieldLandsInItsOwnPropertyOrSizeLabel) {
    namespace pui = updateinfo::pui;
    using Form = Caddix::frmVerchk;
    struct Row {
        int field;
        const char* value;
        const char* shown;
        std::function<QString(const Form&)> read;
    };
    // Three kinds of reader: a QString property through a pointer to member, one of the four
    // download sites, or a size label's caption.
    auto property = [](QString Form::*member) { return [member](const Form& f) { return f.*member; }; };
    auto download = [](int site) { return [site](const Form& f) { return f.ProgramDownLoadURL[site]; }; };
    // The size labels show formatted text. For example, 2048 bytes divided by 1024 gives "2.0 KB",
    // 3145728 divided by 1048576 gives "3.0 MB", and 100 stays "100 bytes".
    auto size = [](int label) { return [label](const Form& f) { return f.lblSize[label]->caption(); }; };
    const Row rows[] = {
        {pui::RecentChanges, "recent changes 20", "recent changes 20", property(&Form::RecentChanges)},
        {pui::KnownProblems, "known problems 21", "known problems 21", property(&Form::KnownProblems)},
        {pui::Requirements, "requirements 22", "requirements 22", property(&Form::Requirements)},
        {pui::Installation, "installation 23", "installation 23", property(&Form::Installation)},
        {pui::ProgramUrlSite, "https://www.zvek.example/24", "https://www.zvek.example/24",
         property(&Form::ProgramURLsite)},
        {pui::ProgramDownload1Url, "https://www.zvek.example/25", "https://www.zvek.example/25", download(0)},
        {pui::ProgramDownload2Url, "https://www.zvek.example/26", "https://www.zvek.example/26", download(1)},
        {pui::ProgramDownload3Url, "https://www.zvek.example/27", "https://www.zvek.example/27", download(2)},
        {pui::ProgramDownload4Url, "https://www.zvek.example/28", "https://www.zvek.example/28", download(3)},
        {pui::CoreInfoPageUrl, "https://www.zvek.example/42", "https://www.zvek.example/42",
         property(&Form::CCRDownLoadInfopageURL)},
        {pui::LicenseAgreement, "licence 44", "licence 44", property(&Form::Licenseagreement)},
        // The core components' sizes, shown in core mode.
        {pui::CoreInstallerSize, "100", "File size: 100 bytes", size(0)},
        {pui::CoreZipSize, "2048", "File size: 2.0 KB", size(1)},
        {pui::CoreSelfInstallSize, "3145728", "File size: 3.0 MB", size(2)},
        {pui::CoreDownloadUpdateUrl, "https://www.zvek.example/52", "https://www.zvek.example/52",
         property(&Form::CCRDownLoadUpdateURL)},
    };
    serveList("0");
    maker::UpdateInfoSpec spec;
    spec.fields[pui::ProgramVersion] = "100010000";
    spec.fields[pui::CoreVersion] = "5"; // newer: core mode, whose size labels show fields 49 to 51
    // The rows' fields are added after the two versions, and no row touches either version.
    for (const Row& row : rows) spec.fields[row.field] = row.value;
    server.route("/programs/ormlet/ormlet.pui", Route::bytes(maker::makeUpdateInfoFile(spec)));
    Caddix::frmVerchk form;
    run(form);
    ASSERT_EQ(form.DoCCRorProgramUpdate, Caddix::found::CoreComponents);
    // The field number is added to each failure, so a swapped pair names both fields.
    for (const Row& row : rows) EXPECT_EQ(row.read(form), QLatin1String(row.shown)) << "field " << row.field;
}

// The run writes Ormlet.pci. Opened with the company-info pass text, it must hold the maker's
// default company texts unchanged and a check date taken during the run.
TEST_F(CheckRun, CompanyFileReadsBackAsTheUpdateInformationHoldsIt) {
    serveList("0");
    servePui("100020000", "5");
    // OLE date values taken just before and after the run bound the date the file records.
    const double before = plat::OleDate::fromDateTime(QDateTime::currentDateTime()).value;
    Caddix::frmVerchk form;
    run(form);
    const double after = plat::OleDate::fromDateTime(QDateTime::currentDateTime()).value;
    const auto record = updateinfo::readCompanyInfoFile(folder + QStringLiteral("/Ormlet.pci"));
    ASSERT_TRUE(record.has_value());
    const auto contacts = updateinfo::openCompanyInfo(*record, updateinfo::companyInfoPassText().toLatin1());
    ASSERT_TRUE(contacts.has_value());
    const maker::UpdateInfoSpec spec; // the company texts servePui leaves as they are
    EXPECT_EQ(contacts->name, spec.companyName);
    EXPECT_EQ(contacts->url, spec.companyUrl);
    EXPECT_EQ(contacts->generalEmail, spec.generalEmail);
    EXPECT_EQ(contacts->supportEmail, spec.supportEmail);
    EXPECT_EQ(contacts->salesEmail, spec.salesEmail);
    EXPECT_GE(contacts->checkDate, before);
    EXPECT_LE(contacts->checkDate, after);
}

// The recorded core version and the server's are both "5", so only the program is newer. The
// what's-new markup appears literally, 2048 shows as "2.0 KB" and the non-numeric zip size "x1"
// shows as "#".
TEST_F(CheckRun, NewerProgramShowsItsTextsAsPlainText) {
    serveList("5");
    // The recorded core version (5, from the list the previous check left) equals the new one.
    testgen::writeFile(folder + QStringLiteral("/zvek_programs.txt"),
                       maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QStringLiteral("5")}}));
    servePui("100020000", "5");
    Caddix::frmVerchk form;
    run(form);
    EXPECT_EQ(form.DoCCRorProgramUpdate, 2);
    EXPECT_EQ(form.lblAddress->caption(),
              QStringLiteral("A newer version of the (Ormlet) is available.\nNew version: 1.2.0"));
    EXPECT_EQ(form.txtWN->toPlainText(), QStringLiteral("<b>new</b> things"));
    EXPECT_EQ(form.lblSize[0]->caption(), QStringLiteral("File size: 2.0 KB"));
    EXPECT_EQ(form.lblSize[1]->caption(), QStringLiteral("#"));
    EXPECT_EQ(form.heightTwips(), 6105);
}

// A newer program and newer core components: the core components come first.
TEST_F(CheckRun, BothNewerOffersTheCoreComponentsFirst) {
    // Written before the run, so the recorded core version is 4 against the server's 5.
    testgen::writeFile(folder + QStringLiteral("/zvek_programs.txt"),
                       maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QStringLiteral("4")}}));
    serveList("5");
    servePui("100020000", "5");
    Caddix::frmVerchk form;
    run(form);
    EXPECT_EQ(form.cmdGoTag, QStringLiteral("0"));
    EXPECT_EQ(form.DoCCRorProgramUpdate, 1);
    EXPECT_EQ(form.image1Icon[1], Caddix::icon::UpdateFound);
    EXPECT_EQ(form.lblAddress->caption(),
              QStringLiteral("A newer version of the (ZVEK Core Components Update) is available.\nNew version: 5"));
}

// Program and core versions both match, so the outcome is tag "1", tag::Current, and cmdGo(0)
// stays enabled.
TEST_F(CheckRun, EqualVersionsAreCurrent) {
    testgen::writeFile(folder + QStringLiteral("/zvek_programs.txt"),
                       maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QStringLiteral("5")}}));
    serveList("5");
    servePui("100010000", "5");
    Caddix::frmVerchk form;
    run(form);
    EXPECT_EQ(form.cmdGoTag, QStringLiteral("1"));
    EXPECT_EQ(form.image1Icon[1], Caddix::icon::Current);
    EXPECT_TRUE(form.cmdGo[0]->isEnabled());
    EXPECT_EQ(form.heightTwips(), 1890 + 480);
}

// A list is recorded on disk but the server has none. The run fails with tag "3" and the
// server-down text, removes the recorded list and never requests the update information.
TEST_F(CheckRun, ListNotFoundFailsAndNeverAsksForTheUpdateInformation) {
    testgen::writeFile(folder + QStringLiteral("/zvek_programs.txt"),
                       maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QStringLiteral("5")}}));
    servePui("100020000", "5");
    Caddix::frmVerchk form;
    run(form);
    EXPECT_EQ(form.cmdGoTag, QStringLiteral("3"));
    EXPECT_EQ(form.lblAddress->caption(),
              QStringLiteral("Server is down, or there is no internet connection, please try back later."));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/zvek_programs.txt")));
    EXPECT_EQ(server.requestCount("/programs/ormlet/ormlet.pui"), 0);
    EXPECT_EQ(caddixtest::RecordingAlertBox::shown.size(), 1u);
    // The unanswered alert leaves the dialog up.
    EXPECT_TRUE(form.isVisible()); // the alert was not answered: the dialog stays
}

// First, update information with another record's marker fails, and neither Ormlet.pui nor
// Ormlet.pci is written. Then a stalling server is cut off by SetUp's short limits, and that run
// fails the same way.
TEST_F(CheckRun, ForgedOrStalledUpdateInformationFails) {
    serveList("0");
    maker::UpdateInfoSpec forged;
    forged.marker = "Someone-Else-Record-0001";
    server.route("/programs/ormlet/ormlet.pui", Route::bytes(maker::makeUpdateInfoFile(forged)));
    {
        Caddix::frmVerchk form;
        run(form);
        EXPECT_EQ(form.cmdGoTag, QStringLiteral("3"));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ormlet.pui")));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ormlet.pci")));
    }
    server.route("/programs/ormlet/ormlet.pui", Route::with(Route::Mode::Stall, QByteArray(100, 'x')));
    Caddix::frmVerchk form;
    run(form);
    EXPECT_EQ(form.cmdGoTag, QStringLiteral("3"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ormlet.pui")));
}

// A whole download whose record ends early: without the whole creator marker the file is no
// update information (F); with it, the read failed (E), and the alert names the error.
TEST_F(CheckRun, RecordEndingInsideTheFile) {
    const QByteArray whole = maker::makeUpdateInfoFile({});
    // Each field is a little-endian 16-bit length followed by that many bytes. If field 0 held 3
    // bytes and field 1 held 24, endOf(1) would be (2+3)+(2+24) = 31.
    auto endOf = [&](int field) { // the offset just past a field
        qsizetype end = 0;
        for (int i = 0; i <= field; ++i) end += 2 + qFromLittleEndian<quint16>(whole.constData() + end);
        return end;
    };
    // The exact alert text expected for the read error, compared whole.
    const QString readError = QStringLiteral("ERROR: 62\nInput past end of file\n\nReported reading version from "
                                             "file.\n\nThe information was not downloaded successfully.\nPlease try "
                                             "again or contact the author\nThank You");
    struct Case {
        const char* what;
        qsizetype cut;
        bool answer; // of the alert box
        const char* tag;
        int icon; // of Image1(1), 0 for none
        const char* caption;
        int32_t style;
        bool open; // the dialog after the run
    };
    // Cutting the file inside field 1 fails as tag "3" with style 64 and no icon. Cutting it after
    // field 1, or one byte short, gives tag "2", tag::ReadError, with style 48 and the server-down
    // icon. When that alert is answered, the dialog closes and its unload clears the icon to 0.
    const Case cases[] = {
        {"inside the marker", endOf(1) - 1, false, "3", 0, "Ormlet Update checker", 64, true},
        {"after the marker", endOf(1), false, "2", Caddix::icon::ServerDown, "Ormlet Update checker ERROR", 48, true},
        {"one byte short", whole.size() - 1, false, "2", Caddix::icon::ServerDown, "Ormlet Update checker ERROR", 48,
         true},
        // The answer closes the dialog, and its unload clears the pictures.
        {"after the marker, answered", endOf(1), true, "2", 0, "Ormlet Update checker ERROR", 48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        caddixtest::RecordingAlertBox::shown.clear();
        caddixtest::RecordingAlertBox::answer = c.answer;
        serveList("0");
        // Each case serves only the first `cut` bytes of the whole file.
        server.route("/programs/ormlet/ormlet.pui", Route::bytes(whole.left(c.cut)));
        Caddix::frmVerchk form;
        run(form);
        EXPECT_EQ(form.cmdGoTag, QLatin1String(c.tag));
        EXPECT_EQ(form.image1Icon[1], c.icon);
        EXPECT_TRUE(form.cmdGo[0]->isEnabled());
        EXPECT_EQ(form.heightTwips(), 1890 + 480);
        EXPECT_EQ(form.isVisible(), c.open);
        ASSERT_EQ(caddixtest::RecordingAlertBox::shown.size(), 1u);
        const caddixtest::Alert& alert = caddixtest::RecordingAlertBox::shown[0];
        EXPECT_EQ(alert.caption, QLatin1String(c.caption));
        EXPECT_EQ(alert.style, c.style);
        // Only the read-error cases, style 48, carry the error text, no alert picture and the
        // not-downloaded caption.
        if (c.style == 48) {
            EXPECT_EQ(alert.message, readError);
            EXPECT_TRUE(alert.picture.isNull());
            EXPECT_EQ(form.lblAddress->caption(),
                      QStringLiteral("The information was not downloaded successfully.\nPlease try again or contact "
                                     "the author"));
        }
        // Nothing of the file is used or kept; the programs list stays.
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ormlet.pui")));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ormlet.pci")));
        // Only the update information is discarded; the programs list from this run is kept.
        EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/zvek_programs.txt")));
    }
}

// Building the folders without any checker must create both folders. The update folder's isDir
// check needs the special-folder component, since without it that path stays empty.
TEST(UpdateFolders, ExistAfterSetUpAlone) {
    Caddix::BuildUpdateFolders();
    EXPECT_TRUE(QFileInfo(Caddix::updateFolders().update).isDir());
    EXPECT_TRUE(QFileInfo(Caddix::updateFolders().updateInformation).isDir());
    EXPECT_TRUE(Caddix::updateFolders().updateInformation.endsWith(QStringLiteral("zvek/Update Information")));
}

} // namespace
