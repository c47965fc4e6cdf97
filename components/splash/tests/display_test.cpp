// The about box, the credits window and the history viewer on a real X display, as a program
// shows them: modal, owned by its main window. Enter and Space press the focused OK button, and
// each of the three names its owner to the window manager and asks not to be listed in the
// desktop's task bar when it is mapped.
#include "clsAbout.h"
#include "clsCredits.h"
#include "clsHistory.h"
#include "library_form.h"

#include <plat/com/component.h>
#include <plat/ui/form.h>
#include <plat/ui/window_object.h>

#include "real_display.h"
#include "window_manager_stand_in.h"
#include "window_test.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace {

// Shows a window of the library, modal (1) or modeless (0), owned by the window handed over.
using Show = std::function<void(const plat::Variant& owner, int32_t modality)>;

struct Window {
    const char* what;
    Show show;
};

std::vector<Window> informationWindows() {
    return {
        {"about box",
         [](const plat::Variant& owner, int32_t modality) {
             auto about = std::make_shared<Pellora::clsAbout>();
             about->setTitleName(QStringLiteral("Ormlet"));
             about->setGm_Me_Passer(owner);
             plat::Variant icon = plat::Variant::missing();
             about->ShowSplashScreen(modality, icon);
         }},
        {"credits window",
         [](const plat::Variant& owner, int32_t modality) {
             auto credits = std::make_shared<Pellora::clsCredits>();
             credits->setTitleName(QStringLiteral("Ormlet"));
             credits->setScrollerBeforeFileText(QStringLiteral("Written by\r\nSomebody"));
             credits->setGm_Me_Passer(owner);
             plat::Variant icon = plat::Variant::missing();
             credits->ShowCreditsScreen(modality, icon);
         }},
        {"history viewer",
         [](const plat::Variant& owner, int32_t modality) {
             auto history = std::make_shared<Pellora::clsHistory>();
             history->setTitleName(QStringLiteral("Ormlet"));
             history->setHistoryBeforeFileText(QStringLiteral("Version 1.0"));
             history->setGm_Me_Passer(owner);
             plat::Variant icon = plat::Variant::missing();
             history->ShowHistoryScreen(modality, icon);
         }},
    };
}

// The window of the library that is open now, if any.
Pellora::LibraryForm* openWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<Pellora::LibraryForm*>(w); form && form->isVisible()) return form;
    return nullptr;
}

QWidget* okButton(QWidget* window) {
    for (auto* button : window->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK")) return button;
    return nullptr;
}

class InformationWindows : public RealDisplayTest {
protected:
    void SetUp() override {
        RealDisplayTest::SetUp();
        if (IsSkipped()) return;
        liveBefore_ = plat::com::detail::liveObjects().load();
        owner_ = std::make_unique<plat::ui::Form>();
        owner_->setClientSize(400, 300);
        ASSERT_TRUE(realdisplay::showActive(owner_.get()));
    }
    void TearDown() override {
        if (IsSkipped()) return;
        // A window a failed case left open goes, so that the next case starts alone.
        while (QWidget* left = openWindow()) left->close();
        owner_.reset();
        pellora_tests::flushDeletes();
        EXPECT_EQ(plat::com::detail::liveObjects().load(), liveBefore_) << "a window was left behind";
    }

    plat::Variant owner() const { return plat::ui::windowObject(owner_.get()); }

    std::unique_ptr<plat::ui::Form> owner_;
    long liveBefore_ = 0;
};

// The user, while a modal window is up: `act` runs once the window is active; a window still open
// afterwards is closed, so that the modal show returns in any case.
void whileShown(const std::function<void(QWidget* window)>& act) {
    QTimer::singleShot(0, [act] {
        Pellora::LibraryForm* window = nullptr;
        const bool up = realdisplay::waitUntil([&] {
            window = openWindow();
            return window && window->isActiveWindow();
        });
        if (!up) {
            ADD_FAILURE() << "the window did not become active";
            if (window) window->close();
            return;
        }
        QPointer<QWidget> kept(window);
        act(window);
        if (kept && kept->isVisible()) kept->close();
    });
}

TEST_F(InformationWindows, EnterAndSpacePressTheFocusedOkButton) {
    for (const Window& window : informationWindows())
        for (const char* key : {"Return", "KP_Enter", "space"}) {
            SCOPED_TRACE(std::string(window.what) + ", " + key);
            bool okHadFocus = false, closedByKey = false;
            whileShown([&](QWidget* shown) {
                QPointer<QWidget> kept(shown);
                okHadFocus = okButton(shown) && okButton(shown)->hasFocus();
                realdisplay::key(QString::fromLatin1(key));
                closedByKey = realdisplay::waitUntil([&] { return !kept || !kept->isVisible(); }, 5000);
            });
            window.show(owner(), 1);
            EXPECT_TRUE(okHadFocus);
            EXPECT_TRUE(closedByKey);
            pellora_tests::flushDeletes();
        }
}

// What a window manager reads as each window is mapped: the owner keeps the modal window above
// the main window it blocks, which has no task-bar entry to bring it back by.
TEST_F(InformationWindows, EachNamesItsOwnerAndNoneIsListedInTheTaskBar) {
    realdisplay::WindowManagerStandIn manager;
    ASSERT_TRUE(manager.running()) << "another window manager runs on the test's display";
    const QString skip = QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR");
    using AtMap = realdisplay::WindowManagerStandIn::AtMap;
    for (const Window& window : informationWindows()) {
        SCOPED_TRACE(window.what);
        std::optional<AtMap> seen;
        whileShown(
            [&](QWidget* shown) { realdisplay::waitUntil([&] { return (seen = manager.atMap(shown)).has_value(); }); });
        window.show(owner(), 1);
        ASSERT_TRUE(seen.has_value()) << "not mapped";
        EXPECT_EQ(seen->owner, xcb_window_t(owner_->winId()));
        EXPECT_TRUE(seen->states.contains(skip)) << seen->states.join(u' ').toStdString();
        EXPECT_TRUE(seen->states.contains(QStringLiteral("_NET_WM_STATE_MODAL")))
            << seen->states.join(u' ').toStdString();
        pellora_tests::flushDeletes();
    }
    // A form left as it was made and shown without an owner is listed, and names no owner.
    plat::ui::Form plain;
    plain.setClientSize(200, 100);
    plat::ui::showForm(&plain, plat::ui::Modality::Modeless, nullptr);
    std::optional<AtMap> seen;
    ASSERT_TRUE(realdisplay::waitUntil([&] { return (seen = manager.atMap(&plain)).has_value(); }));
    EXPECT_FALSE(seen->states.contains(skip)) << seen->states.join(u' ').toStdString();
    EXPECT_EQ(seen->owner, xcb_window_t(XCB_NONE));
}

} // namespace
