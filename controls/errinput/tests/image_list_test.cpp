/*
 * Tests how an ErrInput control resolves its ImageList and IconImage properties against image
 * lists that sit on the same form. The fixture registers the control and two ImageListControls in
 * one FormControls collection, loads the control's properties from a PropertyBag, and reads the
 * icon's center pixel to tell which image is on show. The cases cover picking an image by number
 * or key, finding a saved list that is registered after the control, and how unknown names are
 * handled at run time and design time. They also cover array indices and the timer-driven
 * switching between the normal and the flashed picture.
 */
#include <Vintrel/ErrInput.h>

#include <plat/base/error.h>
#include <plat/sound/fakes.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/image_list_control.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/timer.h>
#include <plat/ui/units.h>

#include <QLabel>
#include <gtest/gtest.h>

using namespace Vintrel;
using plat::Variant;

namespace {

// One colour over all 16x16 pixels, so the single pixel that shown() samples at (8, 8) identifies
// the image.
QImage solid(QColor color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// A form holding an ErrInput and, placed after it, an image list "Icons" (red 1, green "warn",
// blue 3) and a control array "Pics" whose member 2 holds one yellow image.
class Form : public ::testing::Test {
protected:
    void SetUp() override {
        plat::ui::setPixelsPerInch(96);
        // The site is given the collection that holds Icons and Pics, which the name lookups in
        // these tests resolve against.
        site.controls = &controls;
        err = std::make_shared<ErrInput>();
        err->surface()->setParent(&form);
        err->setSite(&site);
        icons = plat::ui::ImageListControl::create();
        icons->images().append(solid(Qt::red));
        icons->images().append(solid(Qt::green), QStringLiteral("warn"));
        icons->images().append(solid(Qt::blue));
        pics = plat::ui::ImageListControl::create();
        pics->images().append(solid(Qt::yellow));
        controls.add(QStringLiteral("errName"), err);
        controls.add(QStringLiteral("Icons"), icons);
        // The index 2 makes Pics member 2 of a control array, named "Pics(2)" in the ImageList
        // property.
        controls.add(QStringLiteral("Pics"), pics, int16_t(2));
    }
    void TearDown() override { plat::ui::setPixelsPerInch(0); }

    void loadWith(const QString& imageList, const QString& iconImage) {
        plat::ui::PropertyBag bag;
        bag.writeProperty(QStringLiteral("ImageList"), Variant(imageList));
        bag.writeProperty(QStringLiteral("IconImage"), Variant(iconImage));
        // Only the ErrInput receives the bag; every other control loads with nullptr, so they keep
        // the state built in SetUp.
        controls.loadControls([&](const plat::ui::FormControl& c) { return c.object == err ? &bag : nullptr; });
    }
    // Samples the middle of the icon's pixmap; with the 16x16 solid images this gives their fill
    // colour.
    QColor shown() const { return err->icon()->pixmap().toImage().pixelColor(8, 8); }
    void let(const QString& text) {
        Variant v(text);
        err->letImageList(v);
    }

    QWidget form;
    plat::ui::SimpleSite site;
    plat::ui::FormControls controls;
    plat::sound::FakeSound sound;
    std::shared_ptr<ErrInput> err;
    std::shared_ptr<plat::ui::ImageListControl> icons, pics;
};

// The colour the built-in icon shows at the sampled pixel, expected whenever no list image is
// chosen.
const QColor BuiltIn(248, 0, 0);

} // namespace

// Numbers count from 1 ("1" red, "0" none), and surrounding blanks or a fraction still pick image
// 2. Keys match case-sensitively ("Warn" fails), and numbers past the three images ("4", "40000")
// fall back to BuiltIn.
TEST_F(Form, IconImageChoosesByNumberOrKey) {
    const struct {
        const char* key;
        QColor color;
    } cases[] = {
        {"0", BuiltIn},     {"1", Qt::red},     {"3", Qt::blue},      {"warn", Qt::green},
        {"Warn", BuiltIn},  {"", BuiltIn},      {"40000", BuiltIn},   {"4", BuiltIn},
        {" 2 ", Qt::green}, {"2.4", Qt::green}, {"nothing", BuiltIn},
    };
    // The lower-case "icons" saved here still resolves to the list at load.
    loadWith(QStringLiteral("icons"), QStringLiteral("0"));
    ASSERT_EQ(plat::com::typeNameOf(err->ImageList().toObject()), "ImageList");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        err->setIconImage(QString::fromLatin1(c.key));
        EXPECT_EQ(shown(), c.color);
        EXPECT_FALSE(err->icon()->isHidden()) << "setting IconImage shows the icon";
    }
}

// The control is added before Pics, yet the saved "Pics(2)" resolves at load, and image 1 is Pics'
// yellow one.
TEST_F(Form, TheSavedListIsFoundThoughPlacedAfterTheControl) {
    loadWith(QStringLiteral("Pics(2)"), QStringLiteral("1"));
    EXPECT_EQ(shown(), QColor(Qt::yellow));
    EXPECT_EQ(err->ImageList().toObject(), plat::ObjectRef(pics));
}

TEST_F(Form, AtRunTimeAnUnknownSavedNameGivesNothing) {
    loadWith(QStringLiteral("Gone"), QStringLiteral("1"));
    EXPECT_FALSE(err->ImageList().toObject());
    // Design mode is entered only after the load, so the unresolved run-time name reads back as
    // "(None)".
    site.userMode = false;
    EXPECT_EQ(err->ImageList().toString(), "(None)");
    EXPECT_EQ(shown(), BuiltIn);
}

// At design time a name matches case-insensitively and is stored in its registered case. Anything
// that names no list, including the missing member Pics(1), is stored as "(None)". Every
// assignment reports one ImageList change, even when the stored value stays the same.
TEST_F(Form, DesignTimeNames) {
    site.userMode = false;
    err->initNew();
    const struct {
        const char* assigned;
        const char* stored;
    } cases[] = {
        {"icons", "Icons"}, {"pics(2)", "Pics(2)"}, {"Pics(1)", "(None)"}, {"(None)", "(None)"},
        {"", "(None)"},     {"   ", "(None)"},      {"[None]", "(None)"},  {"Other", "(None)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assigned);
        // Cleared per case so each assignment's change notices are checked on their own.
        site.changed.clear();
        let(QString::fromLatin1(c.assigned));
        EXPECT_EQ(err->ImageList().toString(), QLatin1String(c.stored));
        EXPECT_EQ(site.changed, QStringList{"ImageList"});
    }

    // A list object: refused by the let, its name only through the set.
    Variant object{plat::ObjectRef(icons)};
    try {
        err->letImageList(object);
        ADD_FAILURE() << "let took an object at design time";
    } catch (const plat::AutoError& e) {
        EXPECT_EQ(e.number(), plat::err::InvalidPropertyValue);
    }
    plat::ObjectRef list = icons;
    err->setImageList(list);
    EXPECT_EQ(err->ImageList().toString(), "Icons");
    plat::ObjectRef font = plat::ui::FontObject::create(QFont());
    EXPECT_THROW(err->setImageList(font), plat::AutoError);
    EXPECT_EQ(err->ImageList().toString(), "Icons");
}

// An index on a control outside an array is refused with NotAnArray and leaves the value
// unchanged. The index 40000 is refused because it exceeds the int16_t range that array indices
// take in controls.add.
TEST_F(Form, AnIndexForAControlOutsideAnArray) {
    site.userMode = false;
    err->initNew();
    let(QStringLiteral("Icons"));
    try {
        let(QStringLiteral("Icons(2)"));
        ADD_FAILURE() << "accepted";
    } catch (const plat::AutoError& e) {
        EXPECT_EQ(e.number(), plat::err::NotAnArray);
    }
    EXPECT_EQ(err->ImageList().toString(), "Icons") << "unchanged";
    EXPECT_THROW(let(QStringLiteral("Pics(40000)")), plat::AutoError) << "overflow";

    // Saved so, the rest of the control still loads.
    site.userMode = true;
    plat::ui::PropertyBag bag;
    bag.writeProperty(QStringLiteral("ImageList"), Variant(QStringLiteral("Icons(2)")));
    bag.writeProperty(QStringLiteral("IconFlashes"), Variant(int32_t(6)));
    bag.writeProperty(QStringLiteral("IconImage"), Variant(QStringLiteral("warn")));
    err->load(bag);
    EXPECT_EQ(err->IconFlashes(), 6);
    EXPECT_EQ(err->IconImage(), "warn");
}

TEST_F(Form, FlashingAlternatesTheTwoPictures) {
    loadWith(QStringLiteral("Icons"), QStringLiteral("1"));
    err->setIconImageFlashed(QStringLiteral("3"));
    // Setting only the flashed image leaves the normal picture showing until flashing runs.
    EXPECT_EQ(shown(), QColor(Qt::red)) << "the flashed picture changes nothing shown";
    err->setIconFlash(plat::kTrue);
    err->setIconFlashes(eiForever);
    QString text = QStringLiteral("Bad");
    err->ShowThisErrInfo(text);
    err->flashTimer()->fire();
    EXPECT_EQ(shown(), QColor(Qt::blue));
    err->flashTimer()->fire();
    EXPECT_EQ(shown(), QColor(Qt::red));
    // The third tick leaves the flashed picture up, so the toggle is odd going into the next show.
    err->flashTimer()->fire();
    // A show after an odd tick keeps the toggle: the next tick shows the normal picture.
    err->ShowThisErrInfo(text);
    err->flashTimer()->fire();
    EXPECT_EQ(shown(), QColor(Qt::red));
    // The clear restores the normal picture and resets the toggle, so the next tick starts again
    // with the flashed one.
    err->ClearErrInfo();
    EXPECT_EQ(shown(), QColor(Qt::red));
    err->flashTimer()->fire();
    EXPECT_EQ(shown(), QColor(Qt::blue)) << "after a clear the first tick shows the flashed picture";
}
