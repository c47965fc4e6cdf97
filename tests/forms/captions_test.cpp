// Every window of the tree, opened as its callers open it, at 96 pixels per inch with the
// machine's fonts: no caption of a label, command button, option button or check box is cut by
// its control. The windows were designed in faces this machine does not have; what draws them
// instead must leave each caption its room.
#include "frmOrmlet.h"
#include "globals.h"
#include "modMStart.h"
#include "modSect.h"
#include "version.h"

#include "clsMail.h"
#include "loopback_http.h"
#include "recording_alert.h"
#include "support/update_files.h"
#include "test_env.h"

#include <Hoverel/HyperLinkControl.h>
#include <Pellora/clsCredits.h>
#include <Pellora/clsHistory.h>
#include <Vintrel/ErrInput.h>
#include <frmPrinterSetup.h>
#include <updateinfo/records.h>
#include <updateinfo/update_server.h>

#include <plat/com/com.h>
#include <plat/fonts/fonts.h>
#include <plat/print/fakes.h>
#include <plat/sound/fakes.h>
#include <plat/ui/fakes.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/label.h>
#include <plat/ui/property_page.h>
#include <plat/ui/units.h>
#include <plat/ui/window_object.h>

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

namespace ui = plat::ui;
namespace maker = updateinfo::maker;
using testsupport::LoopbackHttp;
using testsupport::Route;

// A caption and the room its control gives it, in pixels.
struct Fit {
    QString caption;
    QSize needed;
    QSize room;
    bool heightCounts; // lines that wrap or break: the height can cut them too
};

QString shownCaption(const QLabel* label) {
    const auto* kit = qobject_cast<const ui::Label*>(label);
    return kit && kit->accessKeys() ? ui::withoutAccessKeys(label->text()) : label->text();
}

// What a control's caption needs against what it has, as the control draws it; nothing for a
// control without a caption.
std::optional<Fit> fitOf(QWidget* w) {
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (label->text().isEmpty() || shownCaption(label).trimmed().isEmpty()) return std::nullopt;
        // A wrapped label keeps its width and needs the height of its lines; sizeHint counts the
        // frame, margin and indent as the label lays its text out.
        if (label->wordWrap())
            return Fit{label->text(), QSize(0, label->heightForWidth(label->width())), label->size(), true};
        return Fit{label->text(), label->sizeHint(), label->size(), label->text().contains(u'\n')};
    }
    auto* button = qobject_cast<QAbstractButton*>(w);
    if (!button || button->text().isEmpty()) return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents;
    if (qobject_cast<QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents; // beside the indicator and its spacing
    else if (qobject_cast<QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QPushButton*>(button))
        contents = QStyle::SE_PushButtonContents; // inside the bevel and margins
    else
        return std::nullopt;
    QSize room = button->style()->subElementRect(contents, &option, button).size();
    if (!button->icon().isNull()) room.rwidth() -= button->iconSize().width() + 4;
    const QSize needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
    return Fit{button->text(), needed, room, false};
}

// The part of a control that its window and the controls it lies in leave in view.
QRect inView(QWidget* w, QWidget* window) {
    QRect shown(w->mapTo(window, QPoint()), w->size());
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        shown &= QRect(p->mapTo(window, QPoint()), p->size());
        if (p == window) break;
    }
    return shown;
}

// The captions of one window, and those that its controls cut.
struct Captions {
    int checked = 0;
    QStringList cut;
    QSet<const QWidget*> seen; // a sheet's page is looked at once, as a page or in the sheet

    void check(QWidget* window, const QString& what) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (seen.contains(w)) continue;
            // A control out of the window's view (below a dialog not yet heightened) shows nothing.
            const QRect shown = inView(w, window);
            if (!w->isVisibleTo(window) || shown.isEmpty()) continue;
            std::optional<Fit> fit = fitOf(w);
            if (!fit) continue;
            fit->room.rwidth() -= w->width() - shown.width();
            ++checked;
            seen.insert(w);
            const bool wider = fit->needed.width() > fit->room.width();
            const bool taller = fit->heightCounts && fit->needed.height() > fit->room.height();
            if (wider || taller)
                cut << QStringLiteral("%1: %2 \"%3\" (%4) needs %5 x %6 pixels, has %7 x %8")
                           .arg(what,
                                w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                          : w->objectName(),
                                fit->caption, QFontInfo(w->font()).family())
                           .arg(fit->needed.width())
                           .arg(fit->needed.height())
                           .arg(fit->room.width())
                           .arg(fit->room.height());
        }
    }
};

void settle() {
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// Lets events run until `done`, for at most 20 seconds.
bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 20'000) QApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}

plat::Variant call(const plat::ObjectRef& o, const char* member, std::vector<plat::Variant> args,
                   plat::CallKind kind = plat::CallKind::Method) {
    return o->invoke(QString::fromLatin1(member), kind, args);
}
void put(const plat::ObjectRef& o, const char* member, const plat::Variant& value) {
    call(o, member, {value}, plat::CallKind::PropertyLet);
}

class FormCaptions;
struct FormCase {
    const char* what;
    std::function<void(FormCaptions&)> open; // opens the window(s) and checks their captions
};

// The openers of the table reach the fixture's windows, fakes and server.
class FormCaptions : public ::testing::TestWithParam<FormCase> {
public:
    void SetUp() override {
        // The faces that stand in for the design families, and the resolution they were sized at.
        for (const plat::fonts::DesignFamily& family : plat::fonts::designFamilies())
            for (const char* face : family.standIns)
                if (!QFontDatabase::hasFamily(QString::fromLatin1(face)))
                    GTEST_SKIP() << face << " (a stand-in for " << family.design
                                 << ") is not installed: scripts/install-deps installs it";
        ASSERT_EQ(QApplication::primaryScreen()->logicalDotsPerInch(), 96);
        ui::setPixelsPerInch(96);
        gAppName = QStringLiteral("Ormlet");
        gIniPath = testenv::freshDir(QStringLiteral("data")) + QStringLiteral("/Ormlet.ini");
        gHosted = false;
        gSplashOn = 0;
        // As a host starts it: no question about the version at load.
        SetStartMode(StartMode::Automation);
        qputenv(updateinfo::UpdateServerVariable, server.url("").toEncoded());
    }
    void TearDown() override {
        window.reset();
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qunsetenv(updateinfo::UpdateServerVariable);
        SetStartMode(StartMode::Standalone);
        ui::setPixelsPerInch(0);
    }

    frmOrmlet& mainWindow() {
        if (!window) {
            window = std::make_unique<frmOrmlet>();
            window->show();
            settle();
        }
        return *window;
    }
    using FakeStep = ui::FakeModalLoop::Step;

    // The next modal window has its captions checked, then closes.
    void checkNextModal(const QString& what, FakeStep before = {}) {
        modal.scripts.push_back({[this, what, before](QWidget* form) {
            if (before) before(form);
            settle();
            captions.check(form, what);
        }});
    }

    // The update information of a version, as the maker's server gives it.
    void serveUpdate(const QByteArray& programVersion) {
        server.route("/programs/zvek_programs.txt",
                     Route::bytes(maker::makeProgramsList({{QStringLiteral("IZVEKCCR"), QStringLiteral("0")}})));
        maker::UpdateInfoSpec spec;
        spec.fields[updateinfo::pui::ProgramVersion] = programVersion;
        spec.fields[updateinfo::pui::ProgramVersionText] = "1.2.0";
        spec.fields[updateinfo::pui::CoreVersion] = "0";
        spec.fields[updateinfo::pui::WhatsNew] = "Faster start";
        for (int size : {updateinfo::pui::ProgramSize, updateinfo::pui::ZipSize, updateinfo::pui::SelfInstallSize})
            spec.fields[size] = "1536000";
        server.route("/programs/ormlet/ormlet.pui", Route::bytes(maker::makeUpdateInfoFile(spec)));
    }
    // The update dialog of the Help menu, checked once its run has ended (its first button is
    // enabled again).
    void checkUpdateDialog(const QString& what) {
        checkNextModal(what, [](QWidget* form) {
            ASSERT_TRUE(waitUntil([form] {
                for (const QPushButton* b : form->findChildren<QPushButton*>())
                    if (b->isVisibleTo(form) && b->isEnabled()) return true;
                return false;
            }));
        });
        mainWindow().CheckForUpdates();
    }

    // A sheet of a control's property pages, every page checked in turn.
    void checkPropertySheet(const plat::ObjectRef& control, const QString& what) {
        ui::PropertySheet sheet({control});
        sheet.show();
        ASSERT_GT(sheet.pageCount(), 0);
        for (int i = 0; i < sheet.pageCount(); ++i) {
            sheet.setCurrentPage(i);
            settle();
            captions.check(sheet.page(i), what + QStringLiteral(", ") + sheet.page(i)->caption());
        }
        captions.check(&sheet, what);
    }

    ui::FakeModalLoop modal;
    ui::FakeMessageBoxes boxes;
    ui::FakeTimers timers; // the splash stays until it has been looked at
    plat::sound::FakeSound sounds;
    LoopbackHttp server;
    caddixtest::ScopedAlertBox alerts{false}; // recorded, unanswered: the dialog stays
    std::unique_ptr<frmOrmlet> window;
    Captions captions;
};

struct Openers {
    static void mainWindowAndSplash(FormCaptions& t) {
        WriteIni(QStringLiteral("Splash"), QStringLiteral("OnOff"), QStringLiteral("1"), gIniPath);
        frmOrmlet& w = t.mainWindow();
        t.captions.check(&w, QStringLiteral("main window"));
        int splashes = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top != &w && top->isVisible()) {
                t.captions.check(top, QStringLiteral("splash"));
                ++splashes;
            }
        EXPECT_EQ(splashes, 1);
    }
    static void about(FormCaptions& t) {
        t.checkNextModal(QStringLiteral("about box"));
        t.mainWindow().ShowAboutBox(false);
        EXPECT_EQ(t.modal.runs.size(), 1u);
    }
    static void updateFound(FormCaptions& t) {
        t.serveUpdate("100020000");
        t.checkUpdateDialog(QStringLiteral("update dialog, update found"));
    }
    static void updateCurrent(FormCaptions& t) {
        t.serveUpdate(QByteArray::number(100000000LL));
        t.checkUpdateDialog(QStringLiteral("update dialog, current"));
    }
    static void updateServerDown(FormCaptions& t) {
        t.checkUpdateDialog(QStringLiteral("update dialog, server down"));
        EXPECT_EQ(caddixtest::RecordingAlertBox::shown.size(), 1u);
    }
    // The credits and the history as a program shows them: its title and version on them.
    static void infoWindow(FormCaptions& t, const char* progId, const char* show, const QString& what) {
        const plat::ObjectRef o = plat::com::createObject(QString::fromLatin1(progId));
        ASSERT_TRUE(o);
        put(o, "TitleName", QStringLiteral("Ormlet"));
        put(o, "Versional", ormlet::versionCaption());
        call(o, show, {int32_t(0), plat::Variant::missing()});
        settle();
        int shown = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible()) {
                t.captions.check(top, what);
                ++shown;
            }
        EXPECT_EQ(shown, 1);
    }
    static void credits(FormCaptions& t) {
        infoWindow(t, Pellora::kCreditsProgId, "ShowCreditsScreen", QStringLiteral("credits"));
    }
    static void history(FormCaptions& t) {
        infoWindow(t, Pellora::kHistoryProgId, "ShowHistoryScreen", QStringLiteral("history"));
    }
    static void mailForm(FormCaptions& t) {
        t.checkNextModal(QStringLiteral("mail form"));
        Hoverel::clsMail mail;
        plat::ObjectRef owner = ui::windowObject(&t.mainWindow()).toObject();
        mail.setf_pass_me(owner);
        mail.setLinkSubject(QStringLiteral("Ormlet"));
        mail.FillOutMail();
        EXPECT_EQ(t.modal.runs.size(), 1u);
    }
    static void errInputPages(FormCaptions& t) {
        QWidget form;
        ui::FormControls controls;
        ui::SimpleSite site;
        site.font = QApplication::font();
        site.formFont = site.font;
        site.userMode = false;
        site.controls = &controls;
        site.displayName = QStringLiteral("errCheck");
        auto err = std::make_shared<Vintrel::ErrInput>();
        err->surface()->setParent(&form);
        err->setSite(&site);
        controls.add(QStringLiteral("errCheck"), err);
        controls.loadControls([](const ui::FormControl&) { return nullptr; });
        t.checkPropertySheet(err, QStringLiteral("ErrInput property pages"));
    }
    static void hyperLinkPage(FormCaptions& t) {
        QWidget form;
        ui::SimpleSite site;
        site.font = QApplication::font();
        site.userMode = false;
        auto link = std::make_shared<Hoverel::HyperLink>();
        link->surface()->setParent(&form);
        link->setSite(&site);
        link->initNew();
        t.checkPropertySheet(link, QStringLiteral("HyperLink property page"));
    }
    static void printerSetup(FormCaptions& t) {
        Plattor::PrinterChoice choice;
        choice.printer = plat::print::pdfPrinterName();
        choice.settings = plat::print::pdfPrinterDescription().defaults;
        Plattor::frmPrinterSetup dialog(
            QStringLiteral("Ormlet"),
            {plat::print::fakeLaser(QStringLiteral("Office")), plat::print::pdfPrinterDescription()}, choice);
        dialog.show();
        settle();
        t.captions.check(&dialog, QStringLiteral("printer setup"));
    }
};

TEST_P(FormCaptions, NoCaptionIsCut) {
    const FormCase& c = GetParam();
    c.open(*this);
    EXPECT_GT(captions.checked, 0) << c.what << ": no caption was looked at";
    EXPECT_TRUE(captions.cut.isEmpty()) << captions.cut.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormCaptions,
                         ::testing::Values(FormCase{"main window and splash", Openers::mainWindowAndSplash},
                                           FormCase{"about box", Openers::about},
                                           FormCase{"update dialog, update found", Openers::updateFound},
                                           FormCase{"update dialog, current", Openers::updateCurrent},
                                           FormCase{"update dialog, server down", Openers::updateServerDown},
                                           FormCase{"credits", Openers::credits}, FormCase{"history", Openers::history},
                                           FormCase{"mail form", Openers::mailForm},
                                           FormCase{"ErrInput property pages", Openers::errInputPages},
                                           FormCase{"HyperLink property page", Openers::hyperLinkPage},
                                           FormCase{"printer setup", Openers::printerSetup}),
                         [](const ::testing::TestParamInfo<FormCase>& info) {
                             QString name = QString::fromLatin1(info.param.what);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
                             return name.toStdString();
                         });

} // namespace
