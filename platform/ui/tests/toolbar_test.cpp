// Toolbar buttons: pressed states, events, captions, images, rows that wrap and controls on slots.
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
#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace plat::ui;

namespace {

// Eight buttons with 1-based indices: the three group buttons are 1 to 3, clscopy is 4, the
// separator 5, addfav 6, bold 7 and about 8. The separator takes an index but cannot be found by
// key.
struct Bar : ::testing::Test {
    Toolbar bar;
    QStringList events;
    void SetUp() override {
        // Fixing 96 pixels per inch makes twips a known 15 per pixel for the conversions checked
        // below; TearDown passes 0 in its place.
        setPixelsPerInch(96);
        // oallf starts pressed, so the first group click, on osyms, has a button to release.
        bar.addButton(QStringLiteral("oallf"), ButtonStyle::ButtonGroup)->setValue(1);
        bar.addButton(QStringLiteral("osyms"), ButtonStyle::ButtonGroup);
        bar.addButton(QStringLiteral("ofavs"), ButtonStyle::ButtonGroup);
        bar.addButton(QStringLiteral("clscopy"), ButtonStyle::Check, QStringLiteral("Close on copy"));
        bar.addButton(QString(), ButtonStyle::Separator);
        bar.addButton(QStringLiteral("addfav"), ButtonStyle::Default);
        bar.addButton(QStringLiteral("bold"), ButtonStyle::ButtonGroup); // a run of its own
        bar.addButton(QStringLiteral("about"), ButtonStyle::DropDown);
        // Both handlers append to events, so a test can check which signals came and in what
        // order: buttonClick's key before click.
        QObject::connect(&bar, &Toolbar::buttonClick, [this](ToolButton* b) { events << b->key(); });
        QObject::connect(&bar, &Toolbar::click, [this] { events << QStringLiteral("click"); });
    }
    void TearDown() override { setPixelsPerInch(0); }
    // Reads the value of a button looked up by key; every caller passes a key that exists.
    int value(const char* key) { return bar.button(QString::fromLatin1(key))->value(); }
};

} // namespace

TEST_F(Bar, ButtonsAreFoundByKeyAndByPosition) {
    EXPECT_EQ(bar.buttonCount(), 8);
    EXPECT_EQ(bar.button(4)->key(), QStringLiteral("clscopy"));
    EXPECT_EQ(bar.button(QStringLiteral("addfav"))->index(), 6);
    EXPECT_EQ(bar.button(QStringLiteral("nothing")), nullptr);
    // Indices start at 1, so both 0 and one past the count give null.
    EXPECT_EQ(bar.button(0), nullptr);
    EXPECT_EQ(bar.button(9), nullptr);
    EXPECT_EQ(bar.button(QString()), nullptr); // separators carry no key
    // The third argument to addButton becomes the tool tip.
    EXPECT_EQ(bar.button(4)->toolTip(), QStringLiteral("Close on copy"));
}

// A click changes the state as the button's style says and then raises the events.
TEST_F(Bar, ClicksChangeStatesByStyle) {
    // Each step clicks one button and lists the value every button should then have; the table is
    // a sequence read top to bottom, with state carried from step to step.
    struct Step {
        const char* click;
        int oallf, osyms, ofavs, clscopy, addfav, bold;
    };
    // A check button toggles between 1 and 0. Clicking osyms releases oallf because both sit in
    // the same run of group buttons, while bold, in a later run, is unaffected.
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
        // The widget's checked state must follow the value, including for addfav, which stays
        // unchecked.
        EXPECT_EQ(bar.button(QString::fromLatin1(s.click))->widget()->property("checked").toBool(),
                  bar.button(QString::fromLatin1(s.click))->value() == 1);
    }
}

TEST_F(Bar, SettingTheValueRunsNoCommand) {
    bar.button(QStringLiteral("clscopy"))->setValue(1);
    bar.button(QStringLiteral("ofavs"))->setValue(1);
    bar.button(QStringLiteral("addfav"))->setValue(1);
    // setValue changes state silently: neither buttonClick nor click is raised.
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(value("clscopy"), 1);
    EXPECT_EQ(value("ofavs"), 1);
    EXPECT_EQ(value("oallf"), 0); // pressing a group button releases the others
    // A plain button ignores a value of 1.
    EXPECT_EQ(value("addfav"), 0);
    EXPECT_TRUE(static_cast<QToolButton*>(bar.button(QStringLiteral("clscopy"))->widget())->isChecked());
    // Releasing a group button by value leaves the whole run released; no other button is pressed
    // in its place.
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
    // A hidden button ignores a click just as a disabled one does, so the value stays 0 through
    // both.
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
    // Emitting the menu's aboutToShow by hand has the same effect as opening the drop-down, and
    // the toolbar answers with buttonDropDown.
    emit about->menu()->aboutToShow();
    EXPECT_EQ(dropped.count(), 1);
    // Choosing by key raises buttonMenuClick with the button and the item's key, not its caption.
    about->chooseMenuItem(QStringLiteral("Update"));
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen[0][0].value<ToolButton*>(), about);
    EXPECT_EQ(chosen[0][1].toString(), QStringLiteral("Update"));
    // The drop-down button itself still clicks like a plain one.
    about->click();
    EXPECT_EQ(events, (QStringList{QStringLiteral("about"), QStringLiteral("click")}));
}

TEST_F(Bar, MouseMovesOverButtonsReachTheToolbarInTwips) {
    // The bar is sized and shown so the buttons have real positions in it.
    bar.resize(600, 40);
    bar.show();
    QSignalSpy moves(&bar, &Toolbar::mouseMove);
    QWidget* button = bar.button(QStringLiteral("addfav"))->widget();
    const QPointF inside(3, 4);
    // The event goes straight to the button's widget at (3, 4) in its own coordinates, with Shift
    // held.
    QMouseEvent move(QEvent::MouseMove, inside, button->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                     Qt::ShiftModifier);
    QApplication::sendEvent(button, &move);
    ASSERT_EQ(moves.count(), 1);
    EXPECT_EQ(moves[0][1].toInt(), shiftkey::Shift);
    // The toolbar reports the point in its own coordinates, the button's offset plus (3, 4),
    // converted to twips at the fixed 96 pixels per inch.
    EXPECT_DOUBLE_EQ(moves[0][2].toDouble(), pixelsToTwips(button->x() + 3));
    EXPECT_DOUBLE_EQ(moves[0][3].toDouble(), pixelsToTwips(button->y() + 4));
}

TEST_F(Bar, CaptionsGoUnderTheImagesAndButtonsFitTheirCaptions) {
    ImageList images;
    // Grey 192 is the colour ImageList makes transparent, as the last test shows; the blue pixel
    // keeps the image from being all mask.
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(QColor(192, 192, 192));
    img.setPixelColor(5, 5, Qt::blue);
    images.add(QStringLiteral("addfav"), img);
    bar.setImageList(&images);
    bar.button(QStringLiteral("addfav"))->setImage(QStringLiteral("addfav"));
    auto* addfav = static_cast<QToolButton*>(bar.button(QStringLiteral("addfav"))->widget());
    auto* copy = static_cast<QToolButton*>(bar.button(QStringLiteral("clscopy"))->widget());
    auto* osyms = static_cast<QToolButton*>(bar.button(QStringLiteral("osyms"))->widget());
    EXPECT_FALSE(addfav->icon().isNull());
    const QSize plain = addfav->size();
    // Before any caption, a button with an image and one without are the same size.
    EXPECT_EQ(copy->size(), plain);
    EXPECT_EQ(addfav->toolButtonStyle(), Qt::ToolButtonIconOnly);

    const QString wide = QStringLiteral("Change viewer attributes");
    bar.button(QStringLiteral("addfav"))->setCaption(QStringLiteral("Add"));
    bar.button(QStringLiteral("clscopy"))->setCaption(wide);
    // A caption switches the widget to text under the icon, which makes it taller than plain.
    EXPECT_EQ(addfav->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(addfav->text(), QStringLiteral("Add"));
    EXPECT_GT(addfav->height(), plain.height());
    // One height for all; each as wide as its caption needs, never narrower than without one.
    EXPECT_EQ(copy->height(), addfav->height());
    EXPECT_EQ(osyms->height(), addfav->height());
    // clscopy's width is checked against the pixel width of its own caption in the widget's font.
    EXPECT_GE(copy->width(), copy->fontMetrics().horizontalAdvance(wide));
    EXPECT_GT(copy->width(), addfav->width());
    EXPECT_GE(addfav->width(), plain.width());
    // osyms has no caption and keeps its plain width; only its height follows the others.
    EXPECT_EQ(osyms->width(), plain.width());

    // Clearing every caption, the separator's included, returns all buttons to icon-only at the
    // plain size.
    for (int i = 1; i <= bar.buttonCount(); ++i) bar.button(i)->setCaption(QString());
    EXPECT_EQ(addfav->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(addfav->size(), plain);
    EXPECT_EQ(copy->size(), plain);
}

// Flat style is carried out through Qt's auto-raise on each button widget, and Standard turns it
// off again.
TEST_F(Bar, FlatOrStandardStyle) {
    auto* b = static_cast<QToolButton*>(bar.button(QStringLiteral("addfav"))->widget());
    EXPECT_FALSE(b->autoRaise());
    bar.setToolbarStyle(ToolbarStyle::Flat);
    EXPECT_TRUE(b->autoRaise());
    EXPECT_EQ(bar.toolbarStyle(), ToolbarStyle::Flat);
    bar.setToolbarStyle(ToolbarStyle::Standard);
    EXPECT_FALSE(b->autoRaise());
}

namespace {

// A bar with a slot holding a control before the button it belongs to, and separators that
// may fall at the start of a row.
struct Wrapping : ::testing::Test {
    Toolbar bar;
    // Created without a parent; addControl in SetUp reparents it to the bar, which then deletes it
    // as its Qt child.
    QLineEdit* edit = new QLineEdit;
    ToolButton* slot = nullptr;
    void SetUp() override {
        setPixelsPerInch(96);
        for (const char* key : {"a", "b", "c"}) bar.addButton(QString::fromLatin1(key));
        bar.addButton(QString(), ButtonStyle::Separator);
        // The placeholder is the slot; it sits right before cophp, the button its control belongs
        // with.
        slot = bar.addButton(QString(), ButtonStyle::Placeholder);
        // Placeholder widths are in twips: at 96 pixels per inch, 1500 twips is 100 pixels.
        slot->setPlaceholderWidth(1500); // 100 pixels
        bar.addButton(QStringLiteral("cophp"));
        bar.addButton(QString(), ButtonStyle::Separator);
        for (const char* key : {"d", "e"}) bar.addButton(QString::fromLatin1(key));
        bar.addButton(QStringLiteral("about"), ButtonStyle::DropDown);
        // The long caption makes a wider than the other buttons, which shifts where rows break.
        bar.button(QStringLiteral("a"))->setCaption(QStringLiteral("A long caption"));
        // At 90 pixels the control is narrower than its 100-pixel slot.
        edit->resize(90, 10);
        slot->addControl(edit);
        bar.show();
    }
    void TearDown() override { setPixelsPerInch(0); }
    // Geometries in index order, separators and the slot included; an item the bar does not draw
    // has an empty rectangle.
    std::vector<QRect> items() const {
        std::vector<QRect> out;
        for (int i = 1; i <= bar.buttonCount(); ++i) out.push_back(bar.button(i)->widget()->geometry());
        return out;
    }
};

} // namespace

TEST_F(Wrapping, ButtonsWrapIntoRowsThatDoNotOverlap) {
    // sizeHint's width fits every item on one row; minimumSizeHint's width is the narrowest the
    // bar can go.
    const int oneRow = bar.sizeHint().width(), narrowest = bar.minimumSizeHint().width();
    struct Case {
        const char* what;
        int width;
        bool oneRowOnly;
    };
    const Case cases[] = {
        {"one row", oneRow, true},
        {"wider than one row", oneRow + 200, true},
        {"a little narrower than one row", oneRow - 10, false},
        {"half a row", oneRow / 2, false},
        {"the widest run that cannot wrap", narrowest, false},
    };
    // The half-row case only tests wrapping if half a row is still wider than the narrowest width.
    ASSERT_LT(narrowest, oneRow / 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The height comes from heightForWidth so the rows get exactly the room they need; the
        // next line checks the bar kept it.
        bar.resize(c.width, bar.heightForWidth(c.width));
        EXPECT_EQ(bar.height(), bar.heightForWidth(c.width));
        const std::vector<QRect> all = items();
        std::set<int> rows;
        for (size_t i = 0; i < all.size(); ++i) {
            // Items not drawn have empty rectangles and take no part in the bounds or overlap
            // checks.
            if (all[i].isEmpty()) continue;
            rows.insert(all[i].y());
            EXPECT_GE(all[i].left(), 0) << i;
            EXPECT_LE(all[i].right(), c.width - 1) << i;
            EXPECT_LE(all[i].bottom(), bar.height() - 1) << i;
            // Every pair of drawn items is compared, so overlap between rows is caught as well as
            // within one.
            for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(all[i].intersects(all[j])) << i << " " << j;
        }
        // Only widths at or above the one-row width may keep a single row; anything narrower must
        // wrap.
        EXPECT_EQ(rows.size() == 1, c.oneRowOnly);
        // The slot stays on the row of the button its control touches.
        const QRect next = bar.button(slot->index() + 1)->widget()->geometry();
        EXPECT_EQ(slot->widget()->y(), next.y());
        EXPECT_LT(slot->widget()->geometry().right(), next.left());
        // No row starts with a separator: one that would is not drawn.
        for (int i = 1; i <= bar.buttonCount(); ++i) {
            const QRect r = bar.button(i)->widget()->geometry();
            if (bar.button(i)->style() != ButtonStyle::Separator || r.isEmpty()) continue;
            // A drawn separator needs another drawn item to its left on the same row.
            EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const QRect& o) {
                return !o.isEmpty() && o.y() == r.y() && o.x() < r.x();
            })) << i;
        }
    }
}

TEST_F(Wrapping, ControlsOnSlotsMakeTheRowsTallEnough) {
    const QSize plain = bar.button(QStringLiteral("b"))->widget()->size();
    // addControl reparents the control to the bar itself.
    EXPECT_EQ(edit->parentWidget(), &bar);
    // width() reads back in twips, the 1500 set in SetUp.
    EXPECT_EQ(slot->width(), pixelsToTwips(100));
    // The owner places the control; the toolbar leaves it where it is.
    edit->move(7, 3);
    // Laying the bar out again moves the buttons but leaves the control's position to its owner.
    bar.resize(bar.sizeHint());
    EXPECT_EQ(edit->pos(), QPoint(7, 3));

    // A larger text makes the control ask for more height than a button has.
    QFont big = edit->font();
    // A pixel size 10 above a plain button's height makes the control's hint taller than a button.
    big.setPixelSize(plain.height() + 10);
    edit->setFont(big);
    const int tall = edit->sizeHint().height();
    ASSERT_GT(tall, plain.height());
    edit->resize(90, tall);
    // Buttons take the height the control asks for.
    EXPECT_EQ(bar.button(QStringLiteral("b"))->widget()->height(), tall);
    // For one row the bar needs the control's hinted height plus 4.
    EXPECT_EQ(bar.heightForWidth(bar.sizeHint().width()), tall + 4);
    // The height the owner gives it does not count: the rows keep to what it asks for.
    edit->resize(90, tall + 30);
    EXPECT_EQ(bar.button(QStringLiteral("b"))->widget()->height(), tall);
    edit->setFont(QFont());
    edit->resize(90, 10);
    // Restoring font and size brings the buttons back to their plain height, so the row height is
    // worked out again on each change and can shrink as well as grow.
    EXPECT_EQ(bar.button(QStringLiteral("b"))->widget()->height(), plain.height());
}

TEST(ImageList, MaskColourBecomesTransparent) {
    ImageList list;
    QImage img(8, 8, QImage::Format_RGB32);
    // Grey 192 is the mask colour: every pixel of it becomes fully transparent.
    img.fill(QColor(192, 192, 192));
    img.setPixelColor(2, 3, Qt::red);
    EXPECT_TRUE(list.add(QStringLiteral("copy"), img));
    // An empty key or a null image is refused.
    EXPECT_FALSE(list.add(QString(), img));
    EXPECT_FALSE(list.add(QStringLiteral("x"), QImage()));
    const QImage out = list.pixmap(QStringLiteral("copy")).toImage();
    EXPECT_EQ(out.size(), QSize(16, 16)); // scaled to the list's size
    EXPECT_EQ(qAlpha(out.pixel(0, 0)), 0);
    // Scaling from 8 to 16 doubles each coordinate, so the red pixel at (2, 3) is read at (4, 6).
    EXPECT_EQ(out.pixelColor(4, 6), QColor(Qt::red));
    // An unknown key gives a null pixmap, and keys() lists only the image that was added.
    EXPECT_TRUE(list.pixmap(QStringLiteral("none")).isNull());
    EXPECT_EQ(list.keys(), QStringList{QStringLiteral("copy")});
}
