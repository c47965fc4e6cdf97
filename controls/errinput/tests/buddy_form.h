#pragma once
// A test form for the buddy: text boxes, a label, a frame array, a timer and a menu item around
// one ErrInput.
#include <Vintrel/ErrInput.h>

#include <plat/sound/fakes.h>
#include <plat/ui/extender.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/textbox.h>
#include <plat/ui/timer.h>
#include <plat/ui/units.h>

#include "test_fonts.h"
#include <QAction>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace buddytest {

using Vintrel::ErrInput;

// A form at one pixel a twip, so places read as set. On the form: Text1(0), Text1(1), TxtName
// (left 1000, top 500, width 2000, height 300, in the symbol test font), Label1, and the frame
// array Frame1(0) (holding Text1(2)) and Frame1(1) (holding txtInner); a timer and a menu item;
// and the control errCheck at 100, 100.
class Buddy : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ui::setPixelsPerInch(plat::ui::kTwipsPerInch);
        form.resize(9000, 7000);
        form.setFont(QFont(testfonts::serif, 12));
        frames[0] = new QGroupBox(&form);
        frames[0]->setGeometry(5000, 1000, 3000, 2000);
        frames[1] = new QGroupBox(&form);
        frames[1]->setGeometry(5000, 4000, 3000, 2000);
        text1[0] = textBox(&form, QRect(200, 2000, 1500, 300));
        text1[1] = textBox(&form, QRect(200, 3000, 1600, 350));
        text1[2] = textBox(frames[0], QRect(300, 400, 1700, 400));
        txtName = textBox(&form, QRect(1000, 500, 2000, 300));
        txtName->setFont(QFont(testfonts::symbol, 10));
        txtInner = textBox(frames[1], QRect(700, 600, 1200, 300));
        label1 = new QLabel(QStringLiteral("Name:"), &form);
        label1->setGeometry(200, 4000, 800, 250);

        err = std::make_shared<ErrInput>();
        err->surface()->setParent(&form);
        err->surface()->move(100, 100);
        site.controls = &controls;
        site.displayName = QStringLiteral("errCheck");
        site.font = QFont(testfonts::sans, 9);
        site.formFont = form.font();
        err->setSite(&site);

        for (int16_t i = 0; i < 2; ++i) controls.add(QStringLiteral("Text1"), text1[i], QStringLiteral("TextBox"), i);
        controls.add(QStringLiteral("errCheck"), err);
        controls.add(QStringLiteral("TxtName"), txtName, QStringLiteral("TextBox"));
        controls.add(QStringLiteral("Label1"), label1, QStringLiteral("Label"));
        for (int16_t i = 0; i < 2; ++i) controls.add(QStringLiteral("Frame1"), frames[i], QStringLiteral("Frame"), i);
        controls.add(QStringLiteral("Text1"), text1[2], QStringLiteral("TextBox"), int16_t(2));
        controls.add(QStringLiteral("txtInner"), txtInner, QStringLiteral("TextBox"));
        controls.add(QStringLiteral("tmrPoll"), &timer, QStringLiteral("Timer"));
        controls.add(QStringLiteral("mnuFile"), &menu, QStringLiteral("Menu"));
    }
    void TearDown() override { plat::ui::setPixelsPerInch(0); }

    void startNew() {
        controls.loadControls([](const plat::ui::FormControl&) { return nullptr; });
        site.changed.clear();
    }
    static plat::ui::TextBox* textBox(QWidget* parent, QRect place) {
        auto* t = new plat::ui::TextBox(parent);
        t->setGeometry(place);
        return t;
    }
    plat::ui::Extender me() const { return plat::ui::Extender(err->surface()); }
    QPoint place() const { return err->surface()->pos(); }
    QWidget* container() const { return err->surface()->parentWidget(); }
    std::shared_ptr<plat::ui::FontObject> buddyFont() const { return plat::ui::asFontObject(err->GetBuddyFont()); }

    QWidget form;
    QGroupBox* frames[2] = {};
    plat::ui::TextBox* text1[3] = {};
    plat::ui::TextBox* txtName = nullptr;
    plat::ui::TextBox* txtInner = nullptr;
    QLabel* label1 = nullptr;
    plat::ui::Timer timer;
    QAction menu{QStringLiteral("&File")};
    plat::ui::FormControls controls;
    plat::ui::SimpleSite site;
    plat::sound::FakeSound sound;
    std::shared_ptr<ErrInput> err;
};

} // namespace buddytest
