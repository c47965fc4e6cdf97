// Forms on a real X display: a command button that has the focus is pressed by Enter and by
// Space, on any form; Tab and Shift+Tab move on from a multi-line text box, read-only or not,
// where Enter starts a new line; a form kept out of the task bar says so where a window manager reads it,
// when the form is mapped, and so does a form shown with an owner name its owner, with its frame
// as it would be without one.
#include <plat/ui/command_button.h>
#include <plat/ui/form.h>
#include <plat/ui/multiline_textbox.h>
#include <plat/ui/textbox.h>

#include "real_display.h"
#include "window_manager_stand_in.h"

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <optional>

using namespace plat::ui;

namespace {

using FormsOnDisplay = RealDisplayTest;

TEST_F(FormsOnDisplay, EnterAndSpacePressTheFocusedCommandButton) {
    Form form;
    form.setClientSize(300, 120);
    auto* ok = new CommandButton(QStringLiteral("OK"), &form);
    auto* other = new CommandButton(QStringLiteral("Other"), &form);
    ok->setGeometry(10, 10, 100, 30);
    other->setGeometry(120, 10, 100, 30);
    int okPresses = 0, otherPresses = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okPresses; });
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherPresses; });
    ASSERT_TRUE(realdisplay::showActive(&form));
    for (const char* key : {"Return", "KP_Enter", "space"}) {
        SCOPED_TRACE(key);
        okPresses = otherPresses = 0;
        other->setFocus();
        ASSERT_TRUE(realdisplay::waitUntil([&] { return other->hasFocus(); }));
        realdisplay::key(QString::fromLatin1(key));
        EXPECT_TRUE(realdisplay::waitUntil([&] { return otherPresses == 1; }, 5000));
        // Only the focused button is pressed, once.
        EXPECT_EQ(otherPresses, 1);
        EXPECT_EQ(okPresses, 0);
    }
}

TEST_F(FormsOnDisplay, TabAndShiftTabMoveOnFromAMultiLineTextBox) {
    for (const bool editable : {true, false}) {
        SCOPED_TRACE(editable ? "editable" : "read-only");
        Form form;
        form.setClientSize(300, 200);
        auto* before = new TextBox(&form);
        auto* box = new MultiLineTextBox(&form);
        auto* after = new CommandButton(QStringLiteral("OK"), &form);
        before->setGeometry(10, 10, 280, 24);
        box->setGeometry(10, 40, 280, 100);
        after->setGeometry(10, 150, 100, 30);
        box->setReadOnly(!editable);
        box->setText(QStringLiteral("x"));
        ASSERT_TRUE(realdisplay::showActive(&form));
        box->setFocus();
        ASSERT_TRUE(realdisplay::waitUntil([&] { return box->hasFocus(); }));
        box->moveCursor(QTextCursor::End);
        realdisplay::keys({QStringLiteral("Return"), QStringLiteral("y"), QStringLiteral("Tab")});
        EXPECT_TRUE(realdisplay::waitUntil([&] { return after->hasFocus(); }, 5000));
        EXPECT_EQ(box->text(), editable ? "x\ny" : "x");
        box->setFocus();
        ASSERT_TRUE(realdisplay::waitUntil([&] { return box->hasFocus(); }));
        realdisplay::key(QStringLiteral("shift+Tab"));
        EXPECT_TRUE(realdisplay::waitUntil([&] { return before->hasFocus(); }, 5000));
        EXPECT_EQ(box->text(), editable ? "x\ny" : "x");
    }
}

TEST_F(FormsOnDisplay, AFormKeptOutOfTheTaskBarSaysSoWhenItIsMapped) {
    realdisplay::WindowManagerStandIn manager;
    ASSERT_TRUE(manager.running()) << "another window manager runs on the test's display";
    const QString skip = QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR");
    struct Case {
        const char* what;
        bool listed;
        Modality modality;
    } cases[] = {
        {"left as made", true, Modality::Modeless},
        {"kept out", false, Modality::Modeless},
        {"kept out, modal", false, Modality::Modal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form form;
        form.setClientSize(200, 100);
        if (!c.listed) form.setShowInTaskbar(false);
        EXPECT_EQ(form.showInTaskbar(), c.listed);
        std::optional<QStringList> states;
        if (c.modality == Modality::Modal) {
            // The modal loop runs until the form closes: read what the manager saw from inside it.
            QTimer::singleShot(0, [&] {
                realdisplay::waitUntil([&] { return (states = manager.statesAtMap(&form)).has_value(); });
                form.close();
            });
            showForm(&form, Modality::Modal, nullptr);
        } else {
            showForm(&form, Modality::Modeless, nullptr);
            realdisplay::waitUntil([&] { return (states = manager.statesAtMap(&form)).has_value(); });
        }
        ASSERT_TRUE(states.has_value()) << "the form was not mapped";
        EXPECT_EQ(states->contains(skip), !c.listed) << states->join(u' ').toStdString();
        EXPECT_EQ(states->contains(QStringLiteral("_NET_WM_STATE_MODAL")), c.modality == Modality::Modal);
    }
}

// WM_TRANSIENT_FOR is what keeps an owned window above its owner under a window manager; Qt
// writes it only for dialogs and removes it from any other window as it maps it.
TEST_F(FormsOnDisplay, AFormShownWithAnOwnerNamesItWhenItIsMapped) {
    realdisplay::WindowManagerStandIn manager;
    ASSERT_TRUE(manager.running()) << "another window manager runs on the test's display";
    Form owner;
    owner.setClientSize(400, 300);
    ASSERT_TRUE(realdisplay::showActive(&owner));
    struct Case {
        const char* what;
        FormFrame frame;
        bool owned;
        Modality modality;
        bool madeBefore; // its window exists before the owned show
    } cases[] = {
        {"plain, no owner", FormFrame::Sizable, false, Modality::Modeless, false},
        {"plain, owned", FormFrame::Sizable, true, Modality::Modeless, false},
        {"plain, owned, modal", FormFrame::Sizable, true, Modality::Modal, false},
        {"plain, its window made before", FormFrame::Sizable, true, Modality::Modeless, true},
        {"no title bar, no owner", FormFrame::NoTitle, false, Modality::Modeless, false},
        {"no title bar, owned, modal", FormFrame::NoTitle, true, Modality::Modal, false},
        {"fixed dialog, owned", FormFrame::FixedDialog, true, Modality::Modeless, false},
    };
    // What the window manager is told of a form shown without an owner, by frame: an owned one
    // looks the same.
    auto shownAlone = [&](FormFrame frame) {
        Form alone;
        alone.setFrame(frame);
        alone.setClientSize(200, 100);
        showForm(&alone, Modality::Modeless, nullptr);
        std::optional<realdisplay::WindowManagerStandIn::AtMap> seen;
        realdisplay::waitUntil([&] { return (seen = manager.atMap(&alone)).has_value(); });
        return seen;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto alone = shownAlone(c.frame);
        ASSERT_TRUE(alone.has_value()) << "the form without an owner was not mapped";
        Form form;
        form.setFrame(c.frame);
        form.setClientSize(200, 100);
        if (c.madeBefore) form.winId();
        std::optional<realdisplay::WindowManagerStandIn::AtMap> seen;
        QWidget* ownerWindow = c.owned ? &owner : nullptr;
        if (c.modality == Modality::Modal) {
            QTimer::singleShot(0, [&] {
                realdisplay::waitUntil([&] { return (seen = manager.atMap(&form)).has_value(); });
                form.close();
            });
            showForm(&form, Modality::Modal, ownerWindow);
        } else {
            showForm(&form, Modality::Modeless, ownerWindow);
            realdisplay::waitUntil([&] { return (seen = manager.atMap(&form)).has_value(); });
        }
        ASSERT_TRUE(seen.has_value()) << "the form was not mapped";
        EXPECT_EQ(seen->owner, c.owned ? xcb_window_t(owner.winId()) : alone->owner);
        if (!c.owned) {
            EXPECT_EQ(seen->owner, xcb_window_t(XCB_NONE));
        }
        EXPECT_EQ(seen->types.join(u' ').toStdString(), alone->types.join(u' ').toStdString());
        EXPECT_EQ(seen->frame.toHex().toStdString(), alone->frame.toHex().toStdString());
    }
}

} // namespace
