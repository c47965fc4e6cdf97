// The mail form on a real X display: Enter and Space press the focused command button; Tab and
// Shift+Tab walk the form's controls, also out of the message box, where Enter starts a new line.
#include "frmMail.h"

#include <Hoverel/HyperLinkControl.h>

#include "real_display.h"

#include <plat/shell/fakes.h>
#include <plat/ui/form.h>
#include <plat/ui/multiline_textbox.h>
#include <plat/ui/textbox.h>
#include <plat/ui/user_control.h>

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace Hoverel;

using MailFormKeys = RealDisplayTest;

TEST_F(MailFormKeys, EnterAndSpacePressTheFocusedButton) {
    struct Case {
        const char* what;
        bool send; // the focused button: Send, else Cancel
        const char* key;
        plat::VBool sent;
    };
    const Case cases[] = {
        {"Enter on Send", true, "Return", plat::kTrue},    {"keypad Enter on Send", true, "KP_Enter", plat::kTrue},
        {"Space on Send", true, "space", plat::kTrue},     {"Enter on Cancel", false, "Return", plat::kFalse},
        {"Space on Cancel", false, "space", plat::kFalse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmMail form;
        ASSERT_TRUE(realdisplay::showActive(&form));
        QPushButton* button = c.send ? form.cmdSend() : form.cmdCancel();
        button->setFocus();
        ASSERT_TRUE(realdisplay::waitUntil([&] { return button->hasFocus(); }));
        realdisplay::key(QString::fromLatin1(c.key));
        EXPECT_TRUE(realdisplay::waitUntil([&] { return !form.isVisible(); }));
        EXPECT_EQ(form.SendSelected(), c.sent);
    }
}

TEST_F(MailFormKeys, TabAndShiftTabLeaveTheMessageBoxWhereEnterStartsALine) {
    frmMail form;
    ASSERT_TRUE(realdisplay::showActive(&form));
    form.txtM0()->setFocus();
    ASSERT_TRUE(realdisplay::waitUntil([&] { return form.txtM0()->hasFocus(); }));
    struct Step {
        const char* keys;
        QWidget* focused; // where the focus is afterwards
    };
    const Step steps[] = {
        {"Tab", form.txtM1()},         {"a Return b", form.txtM1()}, {"shift+Tab", form.txtM0()},
        {"Tab Tab", form.cmdCancel()}, {"Tab", form.cmdSend()},      {"shift+Tab shift+Tab", form.txtM1()},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        realdisplay::keys(QString::fromLatin1(s.keys).split(u' '));
        EXPECT_TRUE(realdisplay::waitUntil([&] { return s.focused->hasFocus(); }, 5000));
    }
    EXPECT_EQ(form.txtM1()->toPlainText(), "a\nb");
    EXPECT_TRUE(form.txtM0()->text().isEmpty());
    EXPECT_TRUE(form.isVisible());
}

namespace {

// The user, typing into the modal mail form that a link opens: the window's keys go out once it is
// active with the focus in the subject; a window still open afterwards is closed, so that the
// modal show returns in any case.
void typeIntoTheMailForm(const QStringList& strokes) {
    QTimer::singleShot(0, [strokes] {
        frmMail* form = nullptr;
        const bool up = realdisplay::waitUntil([&] {
            form = dynamic_cast<frmMail*>(QApplication::activeWindow());
            return form && form->txtM0()->hasFocus();
        });
        if (!up) {
            ADD_FAILURE() << "the mail form did not come up with the focus in the subject";
            if (form) form->close();
            return;
        }
        QPointer<QWidget> kept(form);
        realdisplay::keys(strokes);
        if (!realdisplay::waitUntil([&] { return !kept || !kept->isVisible(); }, 5000)) {
            ADD_FAILURE() << "the mail form is still open";
            if (kept) kept->close();
        }
    });
}

} // namespace

TEST_F(MailFormKeys, TabMovesOnFromTheMessageSoTheMailGoesOut) {
    plat::ui::Form owner;
    owner.setClientSize(400, 200);
    plat::ui::SimpleSite site;
    auto link = std::make_shared<HyperLink>();
    link->surface()->setParent(&owner);
    link->setSite(&site);
    link->initNew();
    link->setLinkProtocolType(LP_MAILTO);
    link->setLinkAddress(QStringLiteral("me@example.org"));
    link->setLinkShowFillOut(plat::kTrue);
    QStringList raised;
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->onAny([&](const QString& event, std::vector<plat::Variant>& args) {
        raised << (args.empty() ? event : event + u' ' + args[0].toString());
    });
    plat::com::connectEvents(link, sink);
    plat::FakeOpener opener;
    ASSERT_TRUE(realdisplay::showActive(&owner));

    // Subject, message, Cancel: the N lands on no box, Alt+S sends.
    typeIntoTheMailForm({"S", "Tab", "M", "Tab", "N", "alt+s"});
    int16_t left = 1;
    link->RunOpenLink(left);
    EXPECT_EQ(opener.launched, QStringList{"mailto:me@example.org?subject=S&body=M"});
    EXPECT_EQ(raised, (QStringList{"BeforeActivate", "AfterActivate"}));
    EXPECT_EQ(link->LinkSubject(), "S");
    EXPECT_EQ(link->LinkBody(), "M");
}
