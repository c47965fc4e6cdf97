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
#include <gtest/gtest.h>

namespace {

using testsupport::LoopbackHttp;
using testsupport::Route;
namespace testgen = updateinfo::testgen;
namespace maker = updateinfo::maker;

constexpr double ProgramVersion = 100010000; // 1.1.0

class CheckRun : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv(updateinfo::UpdateServerVariable, server.url("").toEncoded());
        Caddix::BuildUpdateFolders();
        folder = Caddix::updateFolders().updateInformation;
        QFile::remove(folder + QStringLiteral("/zvek_programs.txt"));
        QFile::remove(folder + QStringLiteral("/Ormlet.pci"));
        Caddix::downloadTiming() = plat::net::Limits{0, 500, 3000};
    }
    void TearDown() override { qunsetenv(updateinfo::UpdateServerVariable); }

    void serveList(const QByteArray& coreVersion) {
        server.route(
            "/programs/zvek_programs.txt",
            Route::bytes(maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QString::fromLatin1(coreVersion)}})));
    }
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
        form.show();
        QElapsedTimer waited;
        waited.start();
        while (!form.runDone() && waited.elapsed() < 20'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(form.runDone());
        // Whatever the outcome, the busy pointer is gone.
        EXPECT_EQ(plat::ui::screenPointer(), plat::ui::ScreenPointer::Default);
    }

    LoopbackHttp server;
    caddixtest::ScopedAlertBox alerts{false}; // an alert is recorded and left unanswered
    QString folder;
};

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
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ormlet.pui")));
}

TEST_F(CheckRun, CompanyFileReadsBackAsTheUpdateInformationHoldsIt) {
    serveList("0");
    servePui("100020000", "5");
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
    EXPECT_TRUE(form.isVisible()); // the alert was not answered: the dialog stays
}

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

TEST(UpdateFolders, ExistAfterSetUpAlone) {
    Caddix::BuildUpdateFolders();
    EXPECT_TRUE(QFileInfo(Caddix::updateFolders().update).isDir());
    EXPECT_TRUE(QFileInfo(Caddix::updateFolders().updateInformation).isDir());
    EXPECT_TRUE(Caddix::updateFolders().updateInformation.endsWith(QStringLiteral("zvek/Update Information")));
}

} // namespace
