/*
 * Checks clsMail::FillOutMail, which shows a frmMail dialog modally over its owner window. A
 * FakeModalLoop runs a scripted list of steps: the first reads what the dialog shows and where it
 * sits, and the second presses Send or Cancel or closes the window. Subject and body are shown
 * decoded and, only on Send, handed back encoded; any other exit leaves them as given. A last test
 * checks the dialog's title, frame, button texts and default SendSelected.
 */
#include "clsMail.h"
#include "frmMail.h"

#include <plat/ui/fakes.h>
#include <plat/ui/window_object.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Hoverel;
namespace ui = plat::ui;

namespace {

enum class Close { Send, Cancel, CloseBox };

struct MailCase {
    const char* what;
    QString subject, body; // handed in
    Close close;
    QString shownSubject, shownBody; // what the boxes show
    // kTrue only when the script presses Send.
    plat::VBool result;
    QString subjectOut, bodyOut;
};

class MailForm : public ::testing::TestWithParam<MailCase> {};

TEST_P(MailForm, ShowsDecodedAndHandsBackEncodedOnSendOnly) {
    const MailCase& c = GetParam();
    ui::FakeModalLoop modal;
    QWidget owner;
    owner.setGeometry(100, 100, 600, 400);
    QString shownSubject, shownBody;
    QRect placed;
    // Runs inside the modal loop while the dialog is shown, and captures into the locals by
    // reference.
    ui::FakeModalLoop::Step look = [&](QWidget* form) {
        shownSubject = form->findChild<QLineEdit*>()->text();
        shownBody = form->findChild<QPlainTextEdit*>()->toPlainText();
        placed = form->frameGeometry();
    };
    ui::FakeModalLoop::Step end = c.close == Close::Send     ? ui::FakeModalLoop::press("Send")
                                  : c.close == Close::Cancel ? ui::FakeModalLoop::press("Cancel")
                                                             : ui::FakeModalLoop::close();
    // One run, whose steps go in order: first look, then end.
    modal.scripts.push_back({look, end});
    clsMail mail;
    plat::ObjectRef me = ui::windowObject(&owner).toObject();
    // Makes the owner window the dialog's owner. The run must report that owner and show it
    // disabled while the dialog is up.
    mail.setf_pass_me(me);
    mail.setLinkSubject(c.subject);
    mail.setLinkBody(c.body);
    EXPECT_EQ(mail.FillOutMail(), c.result);
    EXPECT_EQ(shownSubject, c.shownSubject);
    EXPECT_EQ(shownBody, c.shownBody);
    EXPECT_EQ(mail.LinkSubject(), c.subjectOut);
    EXPECT_EQ(mail.LinkBody(), c.bodyOut);
    ASSERT_EQ(modal.runs.size(), 1u);
    EXPECT_EQ(modal.runs[0].owner, &owner);
    EXPECT_FALSE(modal.runs[0].ownerEnabled);
    // Centred on its owner (within the frame the desktop adds once it shows).
    EXPECT_LE((placed.center() - owner.frameGeometry().center()).manhattanLength(), 4);
}

// Already encoded text is shown decoded and handed back encoded once: "Hi%2C%20you" appears as
// "Hi, you" and returns unchanged on Send. A typed "%20" shows as a space. Tab and other control
// characters become %XX codes on Send.
INSTANTIATE_TEST_SUITE_P(Cases, MailForm,
                         ::testing::Values(MailCase{"send_encodes", "Hi, you.", "a b", Close::Send, "Hi, you.", "a b",
                                                    plat::kTrue, "Hi%2C%20you%2E", "a%20b"},
                                           MailCase{"cancel_leaves_as_given", "Hi, you.", "a b", Close::Cancel,
                                                    "Hi, you.", "a b", plat::kFalse, "Hi, you.", "a b"},
                                           MailCase{"close_box_is_no_send", "x y", "", Close::CloseBox, "x y", "",
                                                    plat::kFalse, "x y", ""},
                                           MailCase{"encoded_shown_decoded_and_encoded_once", "Hi%2C%20you", "",
                                                    Close::Send, "Hi, you", "", plat::kTrue, "Hi%2C%20you", ""},
                                           MailCase{"typed_code_shows_its_character", "100%20off", "", Close::Cancel,
                                                    "100 off", "", plat::kFalse, "100%20off", ""},
                                           MailCase{"control_characters_encoded", "one\ttwo", "a\tb\x01", Close::Send,
                                                    "one\ttwo", "a\tb\x01", plat::kTrue, "one%09two", "a%09b%01"},
                                           MailCase{"empty_texts", "", "", Close::Send, "", "", plat::kTrue, "", ""}),
                         [](const ::testing::TestParamInfo<MailCase>& info) { return std::string(info.param.what); });

// A freshly built form reports SendSelected as false before any button is pressed.
TEST(MailFormWindow, CaptionButtonsAndFixedFrame) {
    frmMail form;
    EXPECT_EQ(form.windowTitle(), "Send Mail");
    EXPECT_EQ(form.frame(), ui::FormFrame::FixedDialog);
    EXPECT_EQ(form.cmdSend()->text(), "&Send");
    EXPECT_EQ(form.cmdCancel()->text(), "&Cancel");
    EXPECT_EQ(form.SendSelected(), plat::kFalse);
}

} // namespace
