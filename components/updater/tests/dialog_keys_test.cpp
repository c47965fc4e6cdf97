// The update dialog on a real display: Escape ends it exactly as its close box does, during a
// check that the server never answers and once the check has shown its outcome.
#include "clsUniUpDater.h"
#include "frmVerchk.h"
#include "update_folders.h"

#include <updateinfo/records.h>
#include <updateinfo/update_server.h>

#include "loopback_http.h"
#include "real_display.h"
#include "recording_alert.h"
#include "support/update_files.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

namespace {

using caddixtest::RecordingAlertBox;
using testsupport::LoopbackHttp;
using testsupport::Route;
namespace maker = updateinfo::maker;

constexpr char ListPath[] = "/programs/zvek_programs.txt";
constexpr char UpdatePath[] = "/programs/ormlet/ormlet.pui";
// A download the server never answers gives up only after StallMs; the dialog must go well before.
constexpr int StallMs = 60'000;
constexpr int GoneWithinMs = 10'000;

class UpdateDialogKeys : public RealDisplayTest {
protected:
    void SetUp() override {
        RealDisplayTest::SetUp();
        if (IsSkipped()) return;
        qputenv(updateinfo::UpdateServerVariable, server.url("").toEncoded());
        Caddix::downloadTiming() = plat::net::Limits{0, StallMs, 2 * StallMs};
        updater = std::make_shared<Caddix::clsUniUpDater>();
        QFile::remove(Caddix::updateFolders().updateInformation + QStringLiteral("/zvek_programs.txt"));
    }
    void TearDown() override { qunsetenv(updateinfo::UpdateServerVariable); }

    LoopbackHttp server;
    caddixtest::ScopedAlertBox alerts{false}; // an alert is recorded, and left unanswered
    std::shared_ptr<Caddix::clsUniUpDater> updater;
};

// What the dialog was like as it went away.
struct Ending {
    bool seen = false;
    bool runDone = false;
    bool unloaded = false;
    bool serverStillSilent = true; // the server had not yet given up on the request
};

TEST_F(UpdateDialogKeys, EscapeEndsTheDialogAsItsCloseBoxDoes) {
    enum class Way { Escape, CloseBox };
    struct Case {
        const char* what;
        bool answered; // the server answers; else it takes the requests and never answers
        Way way;
    };
    const Case cases[] = {
        {"Escape while the server never answers", false, Way::Escape},
        {"close box while the server never answers", false, Way::CloseBox},
        {"Escape on the update found", true, Way::Escape},
        {"close box on the update found", true, Way::CloseBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingAlertBox::shown.clear();
        if (c.answered) {
            server.route(ListPath,
                         Route::bytes(maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QStringLiteral("0")}})));
            maker::UpdateInfoSpec spec;
            spec.fields[updateinfo::pui::ProgramVersion] = "100020000";
            spec.fields[updateinfo::pui::WhatsNew] = "new things";
            server.route(UpdatePath, Route::bytes(maker::makeUpdateInfoFile(spec)));
        } else {
            server.route(ListPath, Route::with(Route::Mode::Silent, {}));
        }
        const int listAsked = server.requestCount(ListPath);

        // Once the dialog is active and waits for the server (or shows the update found), the
        // user ends it. A dialog that never gets there is closed after a bound, so the call returns.
        // One still up GoneWithinMs after the user ended it waits for the server: the server then
        // gives up (closes what it holds), so that the run ends without waiting out the stall.
        Ending ending;
        bool ended = false;
        bool serverGaveUp = false;
        QElapsedTimer waited, sinceEnded;
        waited.start();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* form = dynamic_cast<Caddix::frmVerchk*>(QApplication::activeModalWidget());
            if (!form) return;
            if (ended) {
                if (!serverGaveUp && sinceEnded.elapsed() > GoneWithinMs) {
                    serverGaveUp = true;
                    server.closeSilent();
                }
                return;
            }
            if (waited.elapsed() > 30'000) return void(form->close());
            if (QApplication::activeWindow() != form) return;
            const bool ready = c.answered ? form->runDone() : server.requestCount(ListPath) > listAsked;
            if (!ready) return;
            ended = true;
            sinceEnded.start();
            QObject::connect(form, &QDialog::finished, [&ending, &serverGaveUp, form] {
                ending = {true, form->runDone(),
                          form->ProgramShortName.isEmpty() && form->WhatsNew.isEmpty() &&
                              form->image1Icon == std::array<int, 2>{},
                          !serverGaveUp};
            });
            if (c.way == Way::Escape)
                realdisplay::key(QStringLiteral("Escape"));
            else
                form->close();
        });
        poll.start(20);
        plat::Variant icon = plat::Variant::nothing();
        const plat::VBool result =
            updater->ShowUniUpDateDialog(QStringLiteral("Ormlet"), server.url(UpdatePath).toString(),
                                         QStringLiteral("https://www.zvek.example/ormlet"), QStringLiteral("Ormlet"),
                                         QStringLiteral("Ormlet"), 100010000, icon);
        poll.stop();

        ASSERT_TRUE(ended) << "the dialog never became active";
        EXPECT_FALSE(plat::isTrue(result));
        // The dialog went away only as its run had ended, unloaded, and without waiting for the
        // server: it still held the request unanswered.
        EXPECT_TRUE(ending.seen);
        EXPECT_TRUE(ending.runDone);
        EXPECT_TRUE(ending.unloaded);
        EXPECT_TRUE(ending.serverStillSilent) << "the dialog stayed up until the server gave up";
        // A run that had waited for the server to give up would have said so: the server-down alert.
        EXPECT_TRUE(RecordingAlertBox::shown.empty());
        EXPECT_EQ(server.requestCount(UpdatePath) > 0, c.answered);
    }
}

} // namespace
