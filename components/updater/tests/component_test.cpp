// Caddix as its callers reach it: created by ProgID and driven by member names, its dialog
// checking the loopback server, the test's recording alert box acting inside the library.
#include <Caddix/clsUniUpDater.h>
#include <updateinfo/records.h>
#include <updateinfo/update_server.h>

#include "loopback_http.h"
#include "recording_alert.h"
#include "support/update_files.h"

#include <plat/com/com.h>
#include <plat/files/shell_folders.h>
#include <plat/ui/window_object.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using testsupport::LoopbackHttp;
using testsupport::Route;
namespace maker = updateinfo::maker;

// Reads a property by name through late binding, with no arguments, the way a script caller would.
plat::Variant get(const plat::ObjectRef& o, const char* name) {
    std::vector<plat::Variant> args;
    return o->invoke(QString::fromLatin1(name), plat::CallKind::PropertyGet, args);
}
// Writes a property by name. The default PropertyLet assigns a plain value; an object reference,
// such as the window handed to gm_Me_Passer, is passed with PropertySet instead.
void put(const plat::ObjectRef& o, const char* name, plat::Variant value,
         plat::CallKind kind = plat::CallKind::PropertyLet) {
    std::vector<plat::Variant> args{std::move(value)};
    o->invoke(QString::fromLatin1(name), kind, args);
}

// The per-user application-data folder with zvek appended; both update folders the tests look for
// lie under it.
QString zvekFolder() { return plat::specialFolder(plat::kCsidlAppData) + QStringLiteral("/zvek"); }

// Creating the object by ProgID must by itself build both update folders and set the defaults.
// PlugNameVersion returns the name and version joined by a tab, AltVersionCheck is an 8-byte real
// 0, IsAutoUpdateInProgress is a Bool that is false, and gm_Me_Passer is empty.
TEST(CaddixComponent, CreatedByProgIdWithItsFoldersAndDefaults) {
    const plat::ObjectRef checker = plat::com::createObject(QString::fromLatin1(Caddix::kUniUpDaterProgId));
    ASSERT_TRUE(checker);
    // Creation alone sets up both folders.
    EXPECT_TRUE(QFileInfo(zvekFolder() + QStringLiteral("/Update")).isDir());
    EXPECT_TRUE(QFileInfo(zvekFolder() + QStringLiteral("/Update Information")).isDir());

    std::vector<plat::Variant> none;
    EXPECT_EQ(checker->invoke(QStringLiteral("PlugNameVersion"), plat::CallKind::Method, none).toString(),
              QStringLiteral("Caddix\t1.0.0"));
    const plat::Variant alt = get(checker, "AltVersionCheck");
    EXPECT_EQ(alt.type(), plat::VarType::R8);
    EXPECT_EQ(alt.toDouble(), 0.0);
    const plat::Variant installing = get(checker, "IsAutoUpdateInProgress");
    EXPECT_EQ(installing.type(), plat::VarType::Bool);
    EXPECT_FALSE(plat::isTrue(installing.toBool()));
    EXPECT_TRUE(get(checker, "gm_Me_Passer").isEmpty());

    // The value 100020000 must come back unchanged through the double property; it has the same
    // number form as the ProgramVersion in the update file below.
    put(checker, "AltVersionCheck", 100020000.0);
    EXPECT_EQ(get(checker, "AltVersionCheck").toDouble(), 100020000.0);
}

// ShowUniUpDateDialog called by name, as the main program calls it (the icon left out): the
// dialog is owned by the caller's window and checks the server; an update found keeps it open
// until closed, an answered server-down alert closes it.
TEST(CaddixComponent, ChecksTheServerThroughALateBoundCall) {
    // Each row gives whether the loopback server serves the list and update files, what the
    // recording alert box answers, how many alerts are expected, and whether the check should
    // write the company file.
    struct Case {
        const char* what;
        bool serveFiles;
        bool answer; // of the alert box
        size_t alerts;
        bool companyFile; // written by the check
    };
    const Case cases[] = {
        {"newer program", true, true, 0, true},
        {"no programs list, alert answered", false, true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoopbackHttp server;
        // The variable points the library at the loopback server for this row, so no outside
        // network is used; it is unset at the end of each row.
        qputenv(updateinfo::UpdateServerVariable, server.url("").toEncoded());
        // The recorder is registered for this row only; its answer is what each alert call
        // returns.
        caddixtest::ScopedAlertBox alerts{c.answer};
        // Without these routes the programs list request fails, which yields one server-down alert
        // and no company file.
        if (c.serveFiles) {
            server.route("/programs/zvek_programs.txt",
                         Route::bytes(maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QStringLiteral("0")}})));
            maker::UpdateInfoSpec spec;
            spec.fields[updateinfo::pui::ProgramVersion] = "100020000";
            server.route("/programs/ormlet/ormlet.pui", Route::bytes(maker::makeUpdateInfoFile(spec)));
        }
        const QString companyFile = zvekFolder() + QStringLiteral("/Update Information/Ormlet.pci");
        // Removed first, so the file's existence afterwards shows that this check wrote it.
        QFile::remove(companyFile);

        const plat::ObjectRef checker = plat::com::createObject(QString::fromLatin1(Caddix::kUniUpDaterProgId));
        ASSERT_TRUE(checker);
        QWidget caller;
        caller.show();
        // The caller's window is handed over as an object; the dialog must then be transient for
        // it, which the poll records in owned.
        put(checker, "gm_Me_Passer", plat::ui::windowObject(&caller), plat::CallKind::PropertySet);

        // Once the dialog's run has ended ("Visit Site" shown), the close box; any dialog still
        // up after the bound is closed too.
        QString title;
        bool owned = false, updateShown = false;
        QElapsedTimer waited;
        waited.start();
        QTimer poll;
        // ShowUniUpDateDialog returns only once its modal dialog has closed, so a 20 ms timer
        // inspects the dialog meanwhile. It records the title, the owner and whether an enabled
        // "Visit Site" button has appeared, then closes the dialog once one has, or once 20 s have
        // passed.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog) return;
            title = dialog->windowTitle();
            owned = dialog->windowHandle() && dialog->windowHandle()->transientParent() == caller.windowHandle();
            for (const QPushButton* b : dialog->findChildren<QPushButton*>())
                updateShown = updateShown || (b->text() == QStringLiteral("Visit Site") && b->isEnabled());
            // The 20-second bound keeps a stuck dialog from hanging the test; the EXPECT_LT below
            // then fails the row.
            if (updateShown || waited.elapsed() > 20'000) dialog->close();
        });
        poll.start(20);
        // Program name, update file address, site address, two more names and the current version
        // as a 32-bit integer; the optional icon argument is left out.
        std::vector<plat::Variant> args{QStringLiteral("Ormlet"),
                                        server.url("/programs/ormlet/ormlet.pui").toString(),
                                        QStringLiteral("https://www.zvek.example/ormlet"),
                                        QStringLiteral("Ormlet"),
                                        QStringLiteral("Ormlet"),
                                        int32_t(100010000)};
        const plat::Variant result =
            checker->invoke(QStringLiteral("ShowUniUpDateDialog"), plat::CallKind::Method, args);
        poll.stop();
        EXPECT_LT(waited.elapsed(), 20'000);
        EXPECT_EQ(result.type(), plat::VarType::Bool);
        // Both rows return a Bool false and leave no self-install in progress.
        EXPECT_FALSE(plat::isTrue(result.toBool()));
        EXPECT_FALSE(plat::isTrue(get(checker, "IsAutoUpdateInProgress").toBool()));
        EXPECT_EQ(title, QStringLiteral("Ormlet Update checker"));
        EXPECT_TRUE(owned);
        EXPECT_EQ(updateShown, c.serveFiles);
        // The programs list is requested exactly once per call, in the failing row as well as the
        // found one.
        EXPECT_EQ(server.requestCount("/programs/zvek_programs.txt"), 1);
        EXPECT_EQ(caddixtest::RecordingAlertBox::shown.size(), c.alerts);
        EXPECT_EQ(QFile::exists(companyFile), c.companyFile);
        qunsetenv(updateinfo::UpdateServerVariable);
    }
}

} // namespace
