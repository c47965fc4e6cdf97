// Forms on a real X display: a command button that has the focus is pressed by Enter and by
// Space, on any form; Tab and Shift+Tab move on from a multi-line text box, read-only or not,
// where Enter starts a new line; a form kept out of the task bar says so where a window manager reads it,
// when the form is mapped.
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

} // namespace
