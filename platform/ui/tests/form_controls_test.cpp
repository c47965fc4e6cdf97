/*
 * Tests the form's control list and what it reports about each control: type names from dispatch
 * tables, image list numbering and keys, and lookup by name and array index. They also cover
 * loading after every control is registered, and the extender's container, place in twips, moves,
 * font and errors. Probe records how it started and how many controls the form held when its
 * properties were first set or read. The Extenders fixture builds one form and its list fresh for
 * each test and resets the pixels per inch afterwards.
 */
#include <plat/base/error.h>
#include <plat/fonts/fonts.h>
#include <plat/ui/font_object.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/image_list_control.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/textbox.h>
#include <plat/ui/timer.h>
#include <plat/ui/units.h>
#include <plat/ui/user_control.h>

#include "test_fonts.h"
#include <QAction>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <functional>
#include <gtest/gtest.h>

using namespace plat;
using namespace plat::ui;

namespace {

// 16 x 16 of one color, so any pixel read back, such as (3, 3), tells which image came back.
QImage solid(QColor color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Records how it started and what the form held by then.
class Probe : public com::Dispatch<Probe>, public UserControl {
public:
    // Keeps a reference to the form, which must outlive the probe, to count its controls when
    // loading starts.
    explicit Probe(const FormControls& form) : form_(form) {}
    static const com::DispatchTable<Probe>& dispatchTable() {
        // Built once; typeName gives the name the form list reports for a Probe.
        static const auto table = com::DispatchTable<Probe>().typeName("Probe");
        return table;
    }
    // Holds "new" after initProperties, otherwise the Tag from the saved bag, empty when the bag
    // has none.
    QString started;
    size_t controlsSeen = 0;

protected:
    void initProperties() override { note(QStringLiteral("new")); }
    void readProperties(const PropertyBag& bag) override { note(bag.readProperty("Tag", Variant("")).toString()); }

private:
    void note(const QString& how) {
        started = how;
        controlsSeen = form_.controls().size();
    }
    const FormControls& form_;
};

} // namespace

// A null ObjectRef is named "Nothing", and a font object is reported as "Object".
TEST(TypeName, AsTheDispatchTableDeclaresIt) {
    EXPECT_EQ(com::typeNameOf(ImageListControl::create()), "ImageList");
    EXPECT_EQ(com::typeNameOf(ObjectRef()), "Nothing");
    EXPECT_EQ(com::typeNameOf(FontObject::create(QFont())), "Object");
}

// Indexes start at 1, and only successful appends take one: a repeated key or a null image gives 0
// and adds nothing. add by key puts "stop" at 3, and for a key already present it replaces the
// image in place, so the count stays 3. keys lists only keyed entries, in order. Indexes 0 and 4
// fall outside and give null pixmaps, and key lookup is case-sensitive.
TEST(ImageListIndexes, NumberedFromOneKeysExact) {
    ImageList list;
    EXPECT_EQ(list.append(solid(Qt::red)), 1);
    EXPECT_EQ(list.append(solid(Qt::green), QStringLiteral("warn")), 2);
    EXPECT_EQ(list.append(solid(Qt::blue), QStringLiteral("warn")), 0) << "keys are unique";
    EXPECT_EQ(list.append(QImage()), 0);
    EXPECT_TRUE(list.add(QStringLiteral("stop"), solid(Qt::blue)));
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.keys(), (QStringList{"warn", "stop"}));
    EXPECT_EQ(list.pixmapAt(1).toImage().pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(list.pixmapAt(3).toImage().pixelColor(3, 3), QColor(Qt::blue));
    EXPECT_TRUE(list.pixmapAt(0).isNull());
    EXPECT_TRUE(list.pixmapAt(4).isNull());
    EXPECT_FALSE(list.pixmap(QStringLiteral("warn")).isNull());
    EXPECT_TRUE(list.pixmap(QStringLiteral("Warn")).isNull()) << "letter case counts";
    EXPECT_TRUE(list.add(QStringLiteral("warn"), solid(Qt::yellow))) << "add replaces a key's image";
    EXPECT_EQ(list.count(), 3);
    EXPECT_EQ(list.pixmap(QStringLiteral("warn")).toImage().pixelColor(3, 3), QColor(Qt::yellow));
}

// Names match without regard to case, and an index follows in parentheses. A bare array name finds
// the member added first, here index 0, and an index never added gives nullptr. Asking a control
// outside an array for an index raises NotAnArray instead of returning nullptr.
TEST(FormControlsLookup, ByNameAndIndex) {
    FormControls form;
    auto single = ImageListControl::create();
    auto first = ImageListControl::create();
    auto second = ImageListControl::create();
    form.add(QStringLiteral("Icons"), single);
    form.add(QStringLiteral("Pics"), first, int16_t(0));
    form.add(QStringLiteral("Pics"), second, int16_t(2));
    ASSERT_TRUE(form.lookup(QStringLiteral("icons")));
    EXPECT_EQ(form.lookup(QStringLiteral("icons"))->object, single);
    EXPECT_EQ(form.lookup(QStringLiteral("PICS(2)"))->object, second);
    EXPECT_EQ(form.lookup(QStringLiteral("Pics"))->object, first);
    EXPECT_EQ(form.lookup(QStringLiteral("Pics(1)")), nullptr);
    EXPECT_EQ(form.lookup(QStringLiteral("Other")), nullptr);
    // The type name "Probe" does not match the ImageList named Icons, so nothing is found.
    EXPECT_EQ(form.find(QStringLiteral("Icons"), std::nullopt, QStringLiteral("Probe")), nullptr);
    EXPECT_EQ(form.findObject(second)->index, int16_t(2));
    EXPECT_EQ(form.controls()[0].typeName, "ImageList");
    try {
        form.lookup(QStringLiteral("Icons(1)"));
        ADD_FAILURE() << "a control outside an array gave an index";
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), err::NotAnArray);
    }
}

// Every control is registered before the first one loads, so a control can find one placed after it.
TEST(FormControlsLookup, LoadingComesAfterRegistering) {
    FormControls form;
    auto a = std::make_shared<Probe>(form);
    auto b = std::make_shared<Probe>(form);
    form.add(QStringLiteral("a"), a);
    form.add(QStringLiteral("b"), b);
    PropertyBag saved;
    saved.writeProperty("Tag", Variant("saved"));
    // The callback picks the saved bag for "a" only; the nullptr for "b" makes it start through
    // initProperties. Probe a counts both controls.
    form.loadControls([&](const FormControl& c) { return c.name == "a" ? &saved : nullptr; });
    EXPECT_EQ(a->started, "saved");
    EXPECT_EQ(b->started, "new");
    EXPECT_EQ(a->controlsSeen, 2u);
}

// A form with a frame holding a text box array member, a label on the form, a timer and a menu
// item, at 96 pixels per inch (15 twips a pixel).
class Extenders : public ::testing::Test {
protected:
    // The frame holds the text box, while the label sits on the form itself. The timer and the
    // menu action are not widgets and are added with their type names only.
    void SetUp() override {
        setPixelsPerInch(96);
        frame = new QGroupBox(&form);
        frame->setGeometry(40, 40, 300, 200);
        text = new TextBox(frame);
        text->setGeometry(10, 20, 100, 30);
        label = new QLabel(&form);
        label->setGeometry(5, 6, 70, 16);
        controls.add(QStringLiteral("Frame1"), frame, QStringLiteral("Frame"));
        // Text1 is added as array member 2, so lookups need "Text1(2)".
        controls.add(QStringLiteral("Text1"), text, QStringLiteral("TextBox"), int16_t(2));
        controls.add(QStringLiteral("Label1"), label, QStringLiteral("Label"));
        controls.add(QStringLiteral("tmrTick"), &timer, QStringLiteral("Timer"));
        controls.add(QStringLiteral("mnuFile"), &menu, QStringLiteral("Menu"));
    }
    void TearDown() override { setPixelsPerInch(0); }
    // The name must be on the list: the lookup result is used without a check.
    Extender of(const char* name) const { return controls.lookup(QString::fromLatin1(name))->extender(); }

    QWidget form;
    QGroupBox* frame = nullptr;
    TextBox* text = nullptr;
    QLabel* label = nullptr;
    Timer timer;
    QAction menu{QStringLiteral("&File")};
    FormControls controls;
};

// Places are measured in the container's twips. The text box at (10, 20), sized 100 x 30 pixels in
// the frame, gives 150, 300, 1500 and 450. Setting the label's left to 3000 and top to 615 twips
// moves it to pixels 200 and 41, and its 70 x 16 size stays.
TEST_F(Extenders, PlacesAreInTheContainersTwips) {
    // Lookup ignores case, while displayName gives the name as it was added, with its index.
    EXPECT_EQ(controls.lookup(QStringLiteral("text1(2)"))->displayName(), "Text1(2)");
    EXPECT_EQ(controls.lookup(QStringLiteral("label1"))->displayName(), "Label1");
    const Extender t = of("Text1(2)");
    EXPECT_EQ(t.container(), frame);
    EXPECT_EQ(of("Label1").container(), &form);
    EXPECT_EQ(of("Frame1").container(), &form);
    EXPECT_DOUBLE_EQ(t.left(), 150);
    EXPECT_DOUBLE_EQ(t.top(), 300);
    EXPECT_DOUBLE_EQ(t.width(), 1500);
    EXPECT_DOUBLE_EQ(t.height(), 450);
    Extender l = of("Label1");
    l.setLeft(3000);
    l.setTop(615);
    EXPECT_EQ(label->geometry(), QRect(200, 41, 70, 16)) << "whole pixels, size kept";
    EXPECT_DOUBLE_EQ(l.left(), 3000);
}

// moveInto reparents the control and keeps its pixel geometry, here (10, 20, 100, 30), along with
// its shown or hidden state. The form is shown first so that visibility is real.
TEST_F(Extenders, MovingIntoAnotherContainerKeepsLeftAndTop) {
    form.show();
    Extender t = of("Text1(2)");
    t.moveInto(&form);
    EXPECT_EQ(t.container(), &form);
    EXPECT_EQ(text->geometry(), QRect(10, 20, 100, 30));
    EXPECT_TRUE(text->isVisible()) << "a shown control stays shown";
    label->hide();
    Extender l = of("Label1");
    l.moveInto(frame);
    EXPECT_EQ(label->parentWidget(), frame);
    EXPECT_TRUE(label->isHidden()) << "a hidden one stays hidden";
    try {
        // A null container raises ObjectRequired and leaves the label in the frame.
        l.moveInto(nullptr);
        ADD_FAILURE() << "moved into nothing";
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), err::ObjectRequired);
    }
    EXPECT_EQ(label->parentWidget(), frame);
}

// font() hands back a FontObject made from the widget's font: its name is the face, and its
// character set follows the face, symbol for the symbol font and ANSI for the sans one. Renaming
// that object leaves the text box's font unchanged.
TEST_F(Extenders, TheFontIsACopyWithTheFacesCharacterSet) {
    text->setFont(QFont(testfonts::symbol, 11));
    label->setFont(QFont(testfonts::sans, 9));
    const auto symbol = of("Text1(2)").font();
    EXPECT_EQ(symbol->Name(), testfonts::symbol);
    EXPECT_EQ(symbol->charset(), fonts::kSymbolCharset);
    EXPECT_EQ(of("Label1").font()->charset(), fonts::kAnsiCharset);
    symbol->setName(testfonts::serif);
    EXPECT_EQ(text->font().family(), testfonts::symbol);
}

// Timers and menu items are on the form's list, but have no place: every extender property raises.
TEST_F(Extenders, TimersAndMenuItemsHaveNoPlace) {
    // Each entry calls one extender member; every one must raise MemberNotSupported for both a
    // timer and a menu item.
    const std::pair<const char*, std::function<void(Extender&)>> asks[] = {
        {"container", [](Extender& e) { e.container(); }},
        {"left", [](Extender& e) { e.left(); }},
        {"top", [](Extender& e) { e.top(); }},
        {"width", [](Extender& e) { e.width(); }},
        {"height", [](Extender& e) { e.height(); }},
        {"set left", [](Extender& e) { e.setLeft(0); }},
        {"set top", [](Extender& e) { e.setTop(0); }},
        {"font", [](Extender& e) { e.font(); }},
        {"move", [this](Extender& e) { e.moveInto(frame); }},
    };
    for (const char* name : {"tmrTick", "mnuFile"}) {
        ASSERT_TRUE(controls.lookup(QString::fromLatin1(name)));
        for (const auto& [what, ask] : asks) {
            SCOPED_TRACE(std::string(name) + " " + what);
            // A fresh extender is taken for each member asked.
            Extender extender = of(name);
            try {
                ask(extender);
                ADD_FAILURE() << "answered";
            } catch (const AutoError& e) {
                EXPECT_EQ(e.number(), err::MemberNotSupported);
            }
        }
    }
    // An image list shows nothing either; a UserControl's place is its surface's.
    auto list = ImageListControl::create();
    controls.add(QStringLiteral("Icons"), list);
    // An image list on the list has no widget place, so asking its left raises.
    EXPECT_THROW(of("Icons").left(), AutoError);
    auto probe = std::make_shared<Probe>(controls);
    // The probe's surface, placed at (2, 3) and sized 40 x 50 in the frame, makes the frame its
    // container and its height 50 pixels, which is 750 twips.
    probe->surface()->setParent(frame);
    probe->surface()->setGeometry(2, 3, 40, 50);
    controls.add(QStringLiteral("probe"), probe);
    EXPECT_EQ(of("probe").container(), frame);
    EXPECT_DOUBLE_EQ(of("probe").height(), 750);
    EXPECT_EQ(controls.findObject(ObjectRef()), nullptr) << "plain widgets have no object to match";
}
