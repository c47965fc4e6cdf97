// The class and the alerts: an answered alert closes the dialog, the close box ends a stalled
// run at once, the version compared follows AltVersionCheck, and names that would leave the
// folder get no download.
#include "art.h"
#include "clsUniUpDater.h"
#include "frmVerchk.h"
#include "update_folders.h"

#include <updateinfo/records.h>
#include <updateinfo/update_server.h>

#include "recording_alert.h"

#include <plat/ui/form.h>
#include <plat/ui/picture.h>
#include <plat/ui/pointer.h>
#include <plat/ui/window_object.h>

#include "loopback_http.h"
#include "support/update_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

namespace {

using caddixtest::RecordingAlertBox;
using testsupport::LoopbackHttp;
using testsupport::Route;
namespace testgen = updateinfo::testgen;
namespace maker = updateinfo::maker;

// Runs the updater class end to end against a loopback server. Alerts go to a recording box
// instead of the screen; the fixture builds it with true, and the tests that need the dialog to
// stay open set RecordingAlertBox::answer to false.
class Updater : public ::testing::Test {
protected:
    void SetUp() override {
        // Points the update server at `server`, so every request a run makes lands there, where
        // tests can route and count it.
        qputenv(updateinfo::UpdateServerVariable, server.url("").toEncoded());
        // Short download limits keep a missing or stalled file from holding a test for long.
        // CloseBoxEndsAStalledRunWithoutAlert raises them again.
        Caddix::downloadTiming() = plat::net::Limits{0, 500, 3000};
        updater = std::make_shared<Caddix::clsUniUpDater>();
        // Reads the update-information path as this thread's folders hold it.
        folder = Caddix::updateFolders().updateInformation;
        // The recorded programs list is removed, so a test starts with none unless it writes its
        // own.
        QFile::remove(folder + QStringLiteral("/zvek_programs.txt"));
    }
    // The loopback address dies with the fixture, so it must not stay visible to later tests.
    void TearDown() override { qunsetenv(updateinfo::UpdateServerVariable); }

    // Serves a programs list whose IZVEKCCR entry is "0" and update information whose program
    // version is the given text. Every other field takes the maker's defaults.
    void serveUpdate(const QByteArray& programVersion) {
        server.route("/programs/zvek_programs.txt",
                     Route::bytes(maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QStringLiteral("0")}})));
        maker::UpdateInfoSpec spec;
        spec.fields[updateinfo::pui::ProgramVersion] = programVersion;
        server.route("/programs/ormlet/ormlet.pui", Route::bytes(maker::makeUpdateInfoFile(spec)));
    }

    // Calls ShowUniUpDateDialog; once its run has ended, `seen` looks at the dialog and the
    // dialog is closed if it is still up.
    plat::VBool show(int32_t version, const QString& shortName = QStringLiteral("Ormlet"),
                     const std::function<void(Caddix::frmVerchk&)>& seen = {}) {
        // ShowUniUpDateDialog blocks in the dialog's modal loop, so a timer started before the
        // call does the looking and closing from inside that loop.
        QTimer poll;
        QElapsedTimer waited;
        waited.start();
        // Acts only on a frmVerchk that is the active modal widget, and only once its run has
        // ended or 20 seconds have passed. `seen` is called before the close, while the outcome is
        // still on the form.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = dynamic_cast<Caddix::frmVerchk*>(QApplication::activeModalWidget());
            if (form && (form->runDone() || waited.elapsed() > 20'000)) {
                if (seen) seen(*form);
                form->close();
            }
        });
        poll.start(20);
        // Arguments in order: name, update-information address, site, name again, short name,
        // version and title icon.
        return updater->ShowUniUpDateDialog(
            QStringLiteral("Ormlet"), server.url("/programs/ormlet/ormlet.pui").toString(),
            QStringLiteral("https://www.zvek.example/ormlet"), QStringLiteral("Ormlet"), shortName, version, titleIcon);
    }

    LoopbackHttp server;
    caddixtest::ScopedAlertBox alerts{true};
    std::shared_ptr<Caddix::clsUniUpDater> updater;
    QString folder;
    plat::Variant titleIcon = plat::Variant::nothing();
};

// No programs-list route exists, so the run fails. The fixture's alert box counts as answered,
// which closes the dialog without any poll and returns false with no auto-update started.
TEST_F(Updater, AnsweredServerDownAlertClosesTheDialog) {
    // No programs list on the server: outcome F and its alert.
    QElapsedTimer waited;
    waited.start();
    plat::Variant icon = plat::Variant::nothing();
    // A null site address; the run never needs it here.
    const plat::VBool result =
        updater->ShowUniUpDateDialog(QStringLiteral("Ormlet"), server.url("/programs/ormlet/ormlet.pui").toString(),
                                     QString(), QStringLiteral("Ormlet"), QStringLiteral("Ormlet"), 100010000, icon);
    EXPECT_FALSE(plat::isTrue(result));
    EXPECT_FALSE(plat::isTrue(updater->IsAutoUpdateInProgress()));
    ASSERT_EQ(RecordingAlertBox::shown.size(), 1u);
    EXPECT_EQ(RecordingAlertBox::shown[0].caption, QStringLiteral("Ormlet Update checker"));
    EXPECT_EQ(RecordingAlertBox::shown[0].message,
              QStringLiteral("Server is down, or there is no internet connection, please try back later.\n\n") +
                  updateinfo::makerWebServer() + QStringLiteral("\n\nThank You"));
    // The style is compared as the number the alert box received.
    EXPECT_EQ(RecordingAlertBox::shown[0].style, 64);
    // The alert shows the library's server-down icon.
    EXPECT_EQ(RecordingAlertBox::shown[0].picture, Caddix::caddixIcon(Caddix::icon::ServerDown).toImage());
}

// With the alert unanswered, the dialog is still visible when the poll finds it, and its tag is
// "3", tag::Failed.
TEST_F(Updater, UnansweredAlertLeavesTheDialogOpen) {
    RecordingAlertBox::answer = false;
    bool stillUp = false;
    show(100010000, QStringLiteral("Ormlet"), [&](Caddix::frmVerchk& form) {
        stillUp = form.isVisible();
        EXPECT_EQ(form.cmdGoTag, QStringLiteral("3"));
    });
    EXPECT_TRUE(stillUp);
    EXPECT_EQ(RecordingAlertBox::shown.size(), 1u);
}

// The server holds program version 100020000. Rows with alt 0 or -1 compare the passed version:
// 100010000 is older and gives 2 (Program), while 100020000 gives 0. A positive alt replaces the
// passed version. With alt 100020000 and version 100010000 the compared number equals the server's
// and gives 0. With alt 100010000 and version 100020000 it is older and gives 2.
TEST_F(Updater, VersionComparedFollowsAltVersionCheck) {
    serveUpdate("100020000"); // 1.2.0 on the server
    struct Row {
        double alt;
        int32_t version;
        int expected; // DoCCRorProgramUpdate
    };
    // The list is written again before each row, so every row starts from the same recorded core
    // version "0".
    for (const Row& row : {Row{0, 100010000, 2}, Row{-1, 100010000, 2}, Row{0, 100020000, 0},
                           Row{100020000, 100010000, 0}, Row{100010000, 100020000, 2}}) {
        // The recorded core version must equal the server's, so only the program decides.
        testgen::writeFile(folder + QStringLiteral("/zvek_programs.txt"),
                           maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QStringLiteral("0")}}));
        updater->setAltVersionCheck(row.alt);
        int found = -1;
        show(row.version, QStringLiteral("Ormlet"),
             [&](Caddix::frmVerchk& form) { found = form.DoCCRorProgramUpdate; });
        EXPECT_EQ(found, row.expected) << "alt " << row.alt << " version " << row.version;
    }
    // No row failed far enough to raise an alert.
    EXPECT_TRUE(RecordingAlertBox::shown.empty());
}

// A short name with "../" would put the update information outside the folder. The run fails with
// tag "3", never asks the server for the file, and writes nothing one level up.
TEST_F(Updater, ShortNameThatLeavesTheFolderFailsWithoutDownload) {
    serveUpdate("100020000");
    RecordingAlertBox::answer = false;
    QString tag;
    show(100010000, QStringLiteral("../Ormlet"), [&](Caddix::frmVerchk& form) { tag = form.cmdGoTag; });
    EXPECT_EQ(tag, QStringLiteral("3"));
    EXPECT_EQ(server.requestCount("/programs/ormlet/ormlet.pui"), 0);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/../Ormlet.pui")));
}

// The server sends only the first 50 bytes of the update information. The run fails and no partial
// Ormlet.pui is left behind.
TEST_F(Updater, TruncatedUpdateInformationFails) {
    serveUpdate("100020000");
    Route cut = Route::with(Route::Mode::Cut, maker::makeUpdateInfoFile({}));
    cut.cutAfter = 50;
    server.route("/programs/ormlet/ormlet.pui", cut);
    RecordingAlertBox::answer = false;
    QString tag;
    show(100010000, QStringLiteral("Ormlet"), [&](Caddix::frmVerchk& form) { tag = form.cmdGoTag; });
    EXPECT_EQ(tag, QStringLiteral("3"));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/Ormlet.pui")));
}

// A self-installing program update. The executable placed in the update folder has owner-only
// read, write and execute bits, so neither group nor others can write it. Clicking cmdGo(5) writes
// the parameter file and starts that program, and the dialog returns true with an auto-update in
// progress.
TEST_F(Updater, SelfInstallingUpdateEndsTheDialogWithTrue) {
    serveUpdate("100020000");
    maker::UpdateInfoSpec spec;
    spec.fields[updateinfo::pui::ProgramVersion] = "100020000";
    spec.fields[updateinfo::pui::ProgramDownloadUpdateUrl] = "https://www.zvek.example/dl/ormlet_setup.exe";
    server.route("/programs/ormlet/ormlet.pui", Route::bytes(maker::makeUpdateInfoFile(spec)));
    // The update folder path already ends in "/", so the name is appended directly.
    const QString program = Caddix::updateFolders().update + QStringLiteral("Swapnel");
    testgen::writeFile(program, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    int found = -1;
    const plat::VBool result = show(100010000, QStringLiteral("Ormlet"), [&](Caddix::frmVerchk& form) {
        found = form.DoCCRorProgramUpdate;
        form.cmdGo[5]->click();
    });
    EXPECT_EQ(found, Caddix::found::Program);
    EXPECT_TRUE(plat::isTrue(result));
    EXPECT_TRUE(plat::isTrue(updater->IsAutoUpdateInProgress()));
    // The parameter file is named from the download address: ormlet_setup.exe has the base name
    // ormlet_setup, which gives update_ormlet_setup.puf.
    EXPECT_TRUE(QFile::exists(Caddix::updateFolders().update + QStringLiteral("update_ormlet_setup.puf")));
    // Removed, so no later test finds a program it did not place there.
    QFile::remove(program);
}

// The caller's window object is passed in, and the dialog must be transient for it and disable it
// while it is open. Three title icons are tried: a picture is shown both as the window icon and in
// imgIco, while Nothing and a non-picture integer show no icon.
TEST_F(Updater, DialogIsOwnedByTheCallersWindowAndShowsItsIcon) {
    serveUpdate("100020000");
    QWidget caller;
    caller.show();
    updater->setGm_Me_Passer(plat::ui::windowObject(&caller));
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const plat::ui::PictureRef icon = plat::ui::Picture::fromIcon({image});
    struct Row {
        const char* what;
        plat::Variant passed;
        plat::ui::PictureRef shown;
    };
    for (const Row& row :
         {Row{"a picture", plat::ui::toVariant(icon), icon}, Row{"Nothing", plat::Variant::nothing(), {}},
          Row{"not a picture", plat::Variant(int32_t(5)), {}}}) {
        SCOPED_TRACE(row.what);
        titleIcon = row.passed;
        bool owned = false, callerTakesInput = true;
        plat::ui::PictureRef windowIcon;
        bool imageShown = false;
        show(100010000, QStringLiteral("Ormlet"), [&](Caddix::frmVerchk& form) {
            // Ownership is checked through the native windows: the dialog's transient parent must
            // be the caller's window.
            owned = form.windowHandle() && form.windowHandle()->transientParent() == caller.windowHandle();
            callerTakesInput = plat::ui::isWindowEnabled(&caller);
            windowIcon = plat::ui::windowIconPicture(&form);
            imageShown = !form.imgIco->pixmap().isNull();
        });
        EXPECT_TRUE(owned);
        // While the dialog is modal, the caller takes no input.
        EXPECT_FALSE(callerTakesInput);
        // Once ShowUniUpDateDialog has returned, the caller is enabled again.
        EXPECT_TRUE(plat::ui::isWindowEnabled(&caller));
        EXPECT_EQ(windowIcon, row.shown);
        EXPECT_EQ(imageShown, row.shown != nullptr);
    }
}

// The programs list stalls, and the limits are raised to 60 and 120 seconds, so only the close box
// can end the run quickly. Finishing under 30 seconds proves it did, with no alert and a false
// result.
TEST_F(Updater, CloseBoxEndsAStalledRunWithoutAlert) {
    server.route("/programs/zvek_programs.txt", Route::with(Route::Mode::Stall, QByteArray(100, 'x')));
    Caddix::downloadTiming() = plat::net::Limits{0, 60'000, 120'000};
    bool busyDuringRun = false;
    QElapsedTimer waited;
    waited.start();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* form = dynamic_cast<Caddix::frmVerchk*>(QApplication::activeModalWidget());
        // The poll waits until the stalled request has reached the server, so the close comes
        // during the download, while the busy pointer should be up.
        if (form && server.requestCount("/programs/zvek_programs.txt") > 0) {
            busyDuringRun = plat::ui::screenPointer() == plat::ui::ScreenPointer::ArrowHourglass;
            form->close();
        }
    });
    poll.start(20);
    plat::Variant icon = plat::Variant::nothing();
    const plat::VBool result =
        updater->ShowUniUpDateDialog(QStringLiteral("Ormlet"), server.url("/programs/ormlet/ormlet.pui").toString(),
                                     QString(), QStringLiteral("Ormlet"), QStringLiteral("Ormlet"), 100010000, icon);
    EXPECT_FALSE(plat::isTrue(result));
    EXPECT_LT(waited.elapsed(), 30'000);
    EXPECT_TRUE(RecordingAlertBox::shown.empty());
    EXPECT_TRUE(busyDuringRun);
    // Ending the run through the close box still restores the normal pointer.
    EXPECT_EQ(plat::ui::screenPointer(), plat::ui::ScreenPointer::Default);
}

} // namespace
