// The mail form on a real X display: Enter and Space press the focused command button.
#include "frmMail.h"

#include "real_display.h"

#include <QPushButton>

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
