// Toolbar buttons: pressed states, events, captions, images and a hosted control.
#include <plat/ui/imagelist.h>
#include <plat/ui/input.h>
#include <plat/ui/toolbar.h>
#include <plat/ui/units.h>

#include "qt_print.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace plat::ui;

namespace {

struct Bar : ::testing::Test {
    Toolbar bar;
    QStringList events;
    void SetUp() override {
        setPixelsPerInch(96);
        bar.addButton(QStringLiteral("oallf"), ButtonStyle::ButtonGroup)->setValue(1);
        bar.addButton(QStringLiteral("osyms"), ButtonStyle::ButtonGroup);
        bar.addButton(QStringLiteral("ofavs"), ButtonStyle::ButtonGroup);
        bar.addButton(QStringLiteral("clscopy"), ButtonStyle::Check, QStringLiteral("Close on copy"));
        bar.addButton(QString(), ButtonStyle::Separator);
        bar.addButton(QStringLiteral("addfav"), ButtonStyle::Default);
        bar.addButton(QStringLiteral("bold"), ButtonStyle::ButtonGroup); // a run of its own
        bar.addButton(QStringLiteral("about"), ButtonStyle::DropDown);
        QObject::connect(&bar, &Toolbar::buttonClick, [this](ToolButton* b) { events << b->key(); });
        QObject::connect(&bar, &Toolbar::click, [this] { events << QStringLiteral("click"); });
    }
    void TearDown() override { setPixelsPerInch(0); }
    int value(const char* key) { return bar.button(QString::fromLatin1(key))->value(); }
};

} // namespace

TEST_F(Bar, ButtonsAreFoundByKeyAndByPosition) {
    EXPECT_EQ(bar.buttonCount(), 8);
    EXPECT_EQ(bar.button(4)->key(), QStringLiteral("clscopy"));
    EXPECT_EQ(bar.button(QStringLiteral("addfav"))->index(), 6);
    EXPECT_EQ(bar.button(QStringLiteral("nothing")), nullptr);
    EXPECT_EQ(bar.button(0), nullptr);
    EXPECT_EQ(bar.button(9), nullptr);
    EXPECT_EQ(bar.button(QString()), nullptr); // separators carry no key
    EXPECT_EQ(bar.button(4)->toolTip(), QStringLiteral("Close on copy"));
}

// A click changes the state as the button's style says and then raises the events.
TEST_F(Bar, ClicksChangeStatesByStyle) {
    struct Step {
        const char* click;
        int oallf, osyms, ofavs, clscopy, addfav, bold;
    };
    const Step steps[] = {
        {"clscopy", 1, 0, 0, 1, 0, 0}, {"clscopy", 1, 0, 0, 0, 0, 0},
        {"osyms", 0, 1, 0, 0, 0, 0},   {"osyms", 0, 1, 0, 0, 0, 0}, // a pressed group button stays pressed
        {"bold", 0, 1, 0, 0, 0, 1},                                 // another run leaves this one alone
        {"addfav", 0, 1, 0, 0, 0, 1},                               // a plain button keeps 0
        {"ofavs", 0, 0, 1, 0, 0, 1},
    };
    for (const Step& s : steps) {
        events.clear();
        bar.button(QString::fromLatin1(s.click))->click();
        EXPECT_EQ(events, (QStringList{QString::fromLatin1(s.click), QStringLiteral("click")}));
        EXPECT_EQ(value("oallf"), s.oallf) << s.click;
        EXPECT_EQ(value("osyms"), s.osyms) << s.click;
        EXPECT_EQ(value("ofavs"), s.ofavs) << s.click;
        EXPECT_EQ(value("clscopy"), s.clscopy) << s.click;
        EXPECT_EQ(value("addfav"), s.addfav) << s.click;
        EXPECT_EQ(value("bold"), s.bold) << s.click;
        EXPECT_EQ(bar.button(QString::fromLatin1(s.click))->widget()->property("checked").toBool(),
                  bar.button(QString::fromLatin1(s.click))->value() == 1);
    }
}

TEST_F(Bar, SettingTheValueRunsNoCommand) {
    bar.button(QStringLiteral("clscopy"))->setValue(1);
    bar.button(QStringLiteral("ofavs"))->setValue(1);
    bar.button(QStringLiteral("addfav"))->setValue(1);
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(value("clscopy"), 1);
    EXPECT_EQ(value("ofavs"), 1);
    EXPECT_EQ(value("oallf"), 0); // pressing a group button releases the others
    EXPECT_EQ(value("addfav"), 0);
    EXPECT_TRUE(static_cast<QToolButton*>(bar.button(QStringLiteral("clscopy"))->widget())->isChecked());
    bar.button(QStringLiteral("ofavs"))->setValue(0);
    EXPECT_EQ(value("ofavs"), 0);
    EXPECT_EQ(value("oallf"), 0);
}

TEST_F(Bar, DisabledOrHiddenButtonsDoNothing) {
    ToolButton* copy = bar.button(QStringLiteral("clscopy"));
    copy->setEnabled(false);
    copy->click();
    copy->setEnabled(true);
    copy->setVisible(false);
    copy->click();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(copy->value(), 0);
    EXPECT_FALSE(copy->isVisible());
}

TEST_F(Bar, DropDownRaisesItsEvents) {
    ToolButton* about = bar.button(QStringLiteral("about"));
    about->addMenuItem(QStringLiteral("Update"), QStringLiteral("Check for &updates..."));
    about->addMenuItem(QStringLiteral("About"), QStringLiteral("About..."));
    EXPECT_EQ(about->menuKeys(), (QStringList{QStringLiteral("Update"), QStringLiteral("About")}));
    QSignalSpy dropped(&bar, &Toolbar::buttonDropDown), chosen(&bar, &Toolbar::buttonMenuClick);
    emit about->menu()->aboutToShow();
    EXPECT_EQ(dropped.count(), 1);
    about->chooseMenuItem(QStringLiteral("Update"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].value<ToolButton*>(), about);
    EXPECT_EQ(chosen[0][1].toString(), QStringLiteral("Update"));
    about->click();
    EXPECT_EQ(events, (QStringList{QStringLiteral("about"), QStringLiteral("click")}));
}

TEST_F(Bar, MouseMovesOverButtonsReachTheToolbarInTwips) {
    bar.resize(600, 40);
    bar.show();
    QSignalSpy moves(&bar, &Toolbar::mouseMove);
    QWidget* button = bar.button(QStringLiteral("addfav"))->widget();
    const QPointF inside(3, 4);
    QMouseEvent move(QEvent::MouseMove, inside, button->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(button, &move);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves[0][1].toInt(), shiftkey::Shift);
    EXPECT_DOUBLE_EQ(moves[0][2].toDouble(), pixelsToTwips(button->x() + 3));
    EXPECT_DOUBLE_EQ(moves[0][3].toDouble(), pixelsToTwips(button->y() + 4));
}

TEST_F(Bar, CaptionsGoUnderTheImagesAndAllButtonsShareOneSize) {
    ImageList images;
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    img.setPixelColor(5, 5, Qt::blue);
    images.add(QStringLiteral("addfav"), img);
    bar.setImageList(&images);
    bar.button(QStringLiteral("addfav"))->setImage(QStringLiteral("addfav"));
    auto* addfav = static_cast<QToolButton*>(bar.button(QStringLiteral("addfav"))->widget());
    auto* copy = static_cast<QToolButton*>(bar.button(QStringLiteral("clscopy"))->widget());
    EXPECT_FALSE(addfav->icon().isNull());
    const QSize plain = addfav->size();
    EXPECT_EQ(copy->size(), plain);
    EXPECT_EQ(addfav->toolButtonStyle(), Qt::ToolButtonIconOnly);

    bar.button(QStringLiteral("addfav"))->setCaption(QStringLiteral("Add Fav"));
    bar.button(QStringLiteral("clscopy"))->setCaption(QStringLiteral("C-Copy"));
    EXPECT_EQ(addfav->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(addfav->text(), QStringLiteral("Add Fav"));
    EXPECT_GT(addfav->height(), plain.height());
    EXPECT_EQ(copy->size(), addfav->size());
    EXPECT_EQ(static_cast<QToolButton*>(bar.button(QStringLiteral("osyms"))->widget())->size(), addfav->size());

    for (int i = 1; i <= bar.buttonCount(); ++i) bar.button(i)->setCaption(QString());
    EXPECT_EQ(addfav->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(addfav->size(), plain);
}

TEST_F(Bar, FlatOrStandardStyle) {
    auto* b = static_cast<QToolButton*>(bar.button(QStringLiteral("addfav"))->widget());
    EXPECT_FALSE(b->autoRaise());
    bar.setToolbarStyle(ToolbarStyle::Flat);
    EXPECT_TRUE(b->autoRaise());
    EXPECT_EQ(bar.toolbarStyle(), ToolbarStyle::Flat);
    bar.setToolbarStyle(ToolbarStyle::Standard);
    EXPECT_FALSE(b->autoRaise());
}

TEST(Toolbar, PlaceholderHoldsItsControlAtTheRightOfTheSlot) {
    setPixelsPerInch(96);
    Toolbar bar;
    bar.addButton(QStringLiteral("a"));
    ToolButton* slot = bar.addButton(QString(), ButtonStyle::Placeholder);
    slot->setPlaceholderWidth(4035); // 269 pixels
    ToolButton* after = bar.addButton(QStringLiteral("cophp"));
    auto* edit = new QLineEdit;
    edit->resize(200, 20);
    slot->setControl(edit);
    bar.resize(800, 40);
    bar.show();
    EXPECT_EQ(edit->parentWidget(), &bar);
    EXPECT_EQ(slot->control(), edit);
    EXPECT_NEAR(slot->width(), 4035, 15);
    // Its right edge touches the next button; it is centred on the button row.
    EXPECT_EQ(edit->geometry().right() + 1, after->widget()->x());
    EXPECT_NEAR(edit->geometry().center().y(), after->widget()->geometry().center().y(), 1);
    EXPECT_DOUBLE_EQ(after->left(), pixelsToTwips(after->widget()->x()));
    setPixelsPerInch(0);
}

TEST(ImageList, MaskColourBecomesTransparent) {
    ImageList list;
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    img.setPixelColor(2, 3, Qt::red);
    EXPECT_TRUE(list.add(QStringLiteral("copy"), img));
    EXPECT_FALSE(list.add(QString(), img));
    EXPECT_FALSE(list.add(QStringLiteral("x"), QImage()));
    const QImage out = list.pixmap(QStringLiteral("copy")).toImage();
    EXPECT_EQ(out.size(), QSize(16, 16)); // scaled to the list's size
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
    EXPECT_EQ(out.pixelColor(4, 6), QColor(Qt::red));
    EXPECT_TRUE(list.pixmap(QStringLiteral("none")).isNull());
    EXPECT_EQ(list.keys(), QStringList{QStringLiteral("copy")});
}
