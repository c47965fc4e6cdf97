// The colour picker on a form on a real X display: its button, focused by Tab, opens the colour
// dialog on Enter and on Space as on a click.
#include <Tinctor/BrowseForColor.h>

#include "real_display.h"

#include <plat/ui/fakes.h>
#include <plat/ui/property_bag.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Tinctor;

using PickerKeys = RealDisplayTest;

TEST_F(PickerKeys, EnterSpaceAndAClickOpenTheDialog) {
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* before = new QLineEdit(&form); // where the focus starts; Tab moves it to the picker
    layout->addWidget(before);
    plat::ui::SimpleSite site;
    auto picker = std::make_shared<BrowseForColor>();
    picker->surface()->setParent(&form);
    picker->setSite(&site);
    picker->initNew();
    layout->addWidget(picker->surface());
    plat::ui::FakeColorDialogs dialogs;
    ASSERT_TRUE(realdisplay::showActive(&form));
    QPushButton* button = picker->button();

    struct Case {
        const char* what;
        const char* key; // nullptr: a mouse click
    };
    const Case cases[] = {{"Enter", "Return"}, {"keypad Enter", "KP_Enter"}, {"Space", "space"}, {"click", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs.asked.clear();
        dialogs.answers = {std::nullopt};
        before->setFocus();
        ASSERT_TRUE(realdisplay::waitUntil([&] { return before->hasFocus(); }));
        if (c.key) {
            realdisplay::key(QStringLiteral("Tab"));
            ASSERT_TRUE(realdisplay::waitUntil([&] { return button->hasFocus(); }));
            realdisplay::key(QString::fromLatin1(c.key));
        } else {
            realdisplay::click(button, button->rect().center());
        }
        EXPECT_TRUE(realdisplay::waitUntil([&] { return dialogs.asked.size() == 1; }));
        EXPECT_EQ(dialogs.asked.size(), 1u);
    }
}
