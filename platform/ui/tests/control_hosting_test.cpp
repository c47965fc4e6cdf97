/*
 * Google Test cases for the control-hosting kit. They check how PropertyBag stores, defaults and
 * compares values, and how FontObject reads and writes members by name, notifies watchers and
 * accepts foreign font objects. They also check how a UserControl passes lifecycle steps and
 * ambient values through and shares its surface's lifetime with the form, and how window handles
 * are numbered and found again. ForeignFont and NoFont stand for objects known only through
 * invoke.
 */
#include <plat/base/error.h>
#include <plat/ui/font_object.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/user_control.h>
#include <plat/ui/window_handle.h>

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace plat;
using namespace plat::ui;

namespace {

// Builds a QFont of the given family and fractional point size.
QFont fontOf(const char* family, double points, bool bold = false) {
    QFont f(QString::fromLatin1(family));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// A font object of another library: only its members by name.
class ForeignFont : public IDispatch {
public:
    // Answers by name with any letter case and ignores the call kind: a 12.5 point Currency size,
    // weight 700, italic and charset 2. Any other name raises MemberNotSupported.
    Variant invoke(const QString& name, CallKind, std::vector<Variant>&) override {
        const QString n = name.toLower();
        if (n == "name") return Variant("Foreign Sans");
        if (n == "size") return Variant(Currency::fromDouble(12.5));
        if (n == "weight") return Variant(int16_t(700));
        if (n == "italic") return Variant(true);
        if (n == "underline" || n == "strikethrough") return Variant(false);
        if (n == "charset") return Variant(int16_t(2));
        plat::raise(err::MemberNotSupported);
    }
};

// Every member raises, so this object can never be read as a font.
class NoFont : public IDispatch {
public:
    Variant invoke(const QString&, CallKind, std::vector<Variant>&) override { plat::raise(err::MemberNotSupported); }
};

} // namespace

TEST(PropertyBag, ReadsWhatWasWrittenAndDefaultsForTheRest) {
    PropertyBag bag;
    bag.writeProperty("Caption", Variant("Go"), Variant("..."));
    bag.writeProperty("Count", Variant(int32_t(5)));                       // no default: always kept
    // Lookup ignores letter case, and the stored value wins over the default given to
    // readProperty.
    EXPECT_EQ(bag.readProperty("caption", Variant("x")).toString(), "Go"); // names ignore case
    EXPECT_EQ(bag.readProperty("COUNT").toLong(), 5);
    // A missing name gives the default passed in, or Empty when none is passed.
    EXPECT_EQ(bag.readProperty("Missing", Variant(int32_t(7))).toLong(), 7);
    EXPECT_TRUE(bag.readProperty("Missing").isEmpty());
    // Names come back in the case they were written, in the order of writing.
    EXPECT_EQ(bag.names(), (QStringList{"Caption", "Count"}));
}

TEST(PropertyBag, LeavesOutValuesEqualToTheirDefault) {
    struct Case {
        const char* what;
        Variant value;
        Variant def;
        // kept says whether the bag should store the value after writing it against def.
        bool kept;
    };
    const auto font = FontObject::create(fontOf("Serif", 10));
    // Text compares with letter case and numbers compare by value across widths, with true equal
    // to -1. A number never equals its text, and with no default every value is kept. Fonts
    // compare by content across objects, foreign ones too, while objects that are not fonts never
    // match.
    const std::vector<Case> cases{
        {"equal text", Variant("..."), Variant("..."), false},
        {"text of another case", Variant("ABC"), Variant("abc"), true},
        {"empty text and empty default", Variant(""), Variant(""), false},
        {"16 and 32 bits of one number", Variant(int16_t(0)), Variant(int32_t(0)), false},
        {"true as Boolean and as -1", Variant(true), Variant(int32_t(-1)), false},
        {"different numbers", Variant(int32_t(1)), Variant(int32_t(0)), true},
        {"number and text of it", Variant(int32_t(0)), Variant("0"), true},
        {"no default", Variant(int32_t(0)), Variant::missing(), true},
        {"the same font object", Variant(font), Variant(font), false},
        {"another object of the same font", Variant(FontObject::create(fontOf("Serif", 10))), Variant(font), false},
        {"a bolder font", Variant(FontObject::create(fontOf("Serif", 10, true))), Variant(font), true},
        {"a font against a number", Variant(font), Variant(int32_t(0)), true},
        {"two foreign objects of one font", Variant(ObjectRef(std::make_shared<ForeignFont>())),
         Variant(ObjectRef(std::make_shared<ForeignFont>())), false},
        {"two objects that are no fonts", Variant(ObjectRef(std::make_shared<NoFont>())),
         Variant(ObjectRef(std::make_shared<NoFont>())), true},
    };
    // Each case starts from an empty bag, and SCOPED_TRACE names the failing case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PropertyBag bag;
        bag.writeProperty("P", c.value, c.def);
        EXPECT_EQ(bag.contains("P"), c.kept);
        // Either way, reading with the same default gives the value back.
        EXPECT_TRUE(PropertyBag::sameValue(bag.readProperty("P", c.def), c.value));
    }
}

TEST(PropertyBag, WritingTheDefaultDropsAnEarlierValue) {
    PropertyBag bag;
    bag.writeProperty("A", Variant(int32_t(1)), Variant(int32_t(0)));
    bag.writeProperty("B", Variant(int32_t(2)), Variant(int32_t(0)));
    // Written as "a", the default still drops "A", because names ignore case.
    bag.writeProperty("a", Variant(int32_t(0)), Variant(int32_t(0)));
    EXPECT_EQ(bag.names(), QStringList{"B"});
    // Overwriting keeps a single entry under the first spelling.
    bag.writeProperty("B", Variant(int32_t(3)), Variant(int32_t(0)));
    EXPECT_EQ(bag.readProperty("B").toLong(), 3);
    EXPECT_EQ(bag.names(), QStringList{"B"});
}

TEST(FontObject, MembersByNameChangeTheFont) {
    auto font = FontObject::create(fontOf("Serif", 10));
    ObjectRef obj = font;
    auto let = [&](const char* name, Variant v) {
        std::vector<Variant> args{std::move(v)};
        obj->invoke(QString::fromLatin1(name), CallKind::PropertyLet, args);
    };
    auto get = [&](const char* name) {
        std::vector<Variant> none;
        return obj->invoke(QString::fromLatin1(name), CallKind::PropertyGet, none);
    };
    std::vector<Variant> none;
    EXPECT_EQ(obj->invoke(QString(), CallKind::PropertyGet, none).toString(), "Serif"); // Name is the default
    // A fractional size is kept exactly, and Size reads back as a Currency value.
    let("Size", Variant(8.25));
    EXPECT_DOUBLE_EQ(font->font().pointSizeF(), 8.25);
    EXPECT_EQ(get("Size").type(), VarType::Cy);
    // Bold and Weight stay in step: Bold true reads back as weight 700, and weight 400 reads back
    // as Bold false, typed Boolean.
    let("Bold", Variant(true));
    EXPECT_EQ(get("Weight").toLong(), 700);
    let("Weight", Variant(int16_t(400)));
    EXPECT_EQ(get("Bold").toBool(), kFalse);
    EXPECT_EQ(get("Bold").type(), VarType::Bool);
    let("Italic", Variant(true));
    let("Underline", Variant(true));
    let("Strikethrough", Variant(true));
    let("Charset", Variant(int16_t(2)));
    EXPECT_TRUE(font->font().italic() && font->font().underline() && font->font().strikeOut());
    EXPECT_EQ(font->charset(), 2);
    let("Name", Variant("Sans"));
    EXPECT_EQ(font->font().family(), "Sans");
    // A size of 0 must raise InvalidPropertyValue and leave the earlier 8.25 in place.
    try {
        let("Size", Variant(int32_t(0)));
        ADD_FAILURE() << "a size of 0 was taken";
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), err::InvalidPropertyValue);
    }
    EXPECT_DOUBLE_EQ(font->font().pointSizeF(), 8.25);
}

TEST(FontObject, WatchersHearEveryChangeUntilTheyStop) {
    auto font = FontObject::create(fontOf("Serif", 10));
    int a = 0, b = 0;
    // Only the first watcher's id is kept, so only it can be removed.
    const int ida = font->watch([&] { ++a; });
    font->watch([&] { ++b; });
    font->setBold(kTrue);
    font->setFont(fontOf("Sans", 9));
    font->unwatch(ida);
    font->setItalic(kTrue);
    // The first watcher hears setBold and setFont before unwatch, which makes 2; the second hears
    // all three changes.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
}

TEST(FontObject, ReadsForeignFontObjectsByTheirMembers) {
    auto mine = FontObject::create(fontOf("Serif", 10));
    EXPECT_EQ(asFontObject(mine), mine); // ours: the same object, not a copy

    // A foreign object is read member by member into a new FontObject; weight 700 becomes bold.
    auto copy = asFontObject(std::make_shared<ForeignFont>());
    EXPECT_EQ(copy->font().family(), "Foreign Sans");
    EXPECT_DOUBLE_EQ(copy->font().pointSizeF(), 12.5);
    EXPECT_TRUE(copy->font().bold());
    EXPECT_TRUE(copy->font().italic());
    EXPECT_EQ(copy->charset(), 2);

    try {
        // A null object raises ObjectRequired rather than giving an empty font.
        asFontObject(nullptr);
        ADD_FAILURE() << "Nothing was taken as a font";
    } catch (const AutoError& e) {
        EXPECT_EQ(e.number(), err::ObjectRequired);
    }
}

namespace {

// Records each lifecycle call it receives and counts resizes; the using declarations make
// protected members callable from the tests.
class Probe : public UserControl {
public:
    QStringList calls;
    int resizes = 0;

    using UserControl::ambientFont;
    using UserControl::ambientUserMode;
    using UserControl::propertyChanged;

protected:
    void initProperties() override { calls << "init"; }
    void readProperties(const PropertyBag& bag) override { calls << "read " + bag.readProperty("X").toString(); }
    void writeProperties(PropertyBag& bag) override {
        calls << "write";
        // "1" differs from the default "", so the bag keeps it and load later reads "read 1".
        bag.writeProperty("X", Variant("1"), Variant(""));
    }
    void resized() override { ++resizes; }
};

} // namespace

TEST(UserControl, LifecycleStepsReachTheControl) {
    Probe p;
    PropertyBag bag;
    // initNew, save and load must each reach the control once, in that order.
    p.initNew();
    p.save(bag);
    p.load(bag);
    EXPECT_EQ(p.calls, (QStringList{"init", "write", "read 1"}));
}

TEST(UserControl, AmbientValuesComeFromTheSiteElseTheForm) {
    Probe p;
    EXPECT_TRUE(p.ambientUserMode());
    // With no site and no parent, ambient values come from the application.
    EXPECT_EQ(p.ambientFont(), QApplication::font()); // not placed yet

    QWidget form;
    form.setFont(fontOf("Sans", 13));
    p.surface()->setParent(&form);
    EXPECT_EQ(p.ambientFont(), form.font());

    SimpleSite site;
    site.font = fontOf("Serif", 7);
    site.userMode = false;
    // Once a site is set it overrides the parent form for font and user mode.
    p.setSite(&site);
    EXPECT_EQ(p.ambientFont(), site.font);
    EXPECT_FALSE(p.ambientUserMode());
    p.propertyChanged("Caption");
    p.propertyChanged("Font");
    EXPECT_EQ(site.changed, (QStringList{"Caption", "Font"}));

    p.setSite(nullptr);
    p.propertyChanged("Lost"); // goes nowhere, harmlessly
    EXPECT_EQ(site.changed.size(), 2);
    // The surface is detached before the form is destroyed at the end of the scope, so the form
    // does not take it along.
    p.surface()->setParent(nullptr);
}

TEST(UserControl, SurfaceLivesWithTheControlOrTheForm) {
    // QPointer turns null when the surface is deleted.
    QPointer<QWidget> surface;
    {
        Probe p;
        surface = p.surface();
        ASSERT_TRUE(surface);
    }
    EXPECT_FALSE(surface) << "the control left its surface behind";

    Probe p;
    {
        QWidget form;
        // The form deletes its child surface when it goes out of scope, and the control's pointer
        // turns null.
        p.surface()->setParent(&form);
    }
    EXPECT_EQ(p.surface(), nullptr); // the form took it along; the control lives on without it
}

TEST(UserControl, SizeChangesReachTheControl) {
    QWidget form;
    Probe p;
    p.surface()->setParent(&form);
    // The form is shown so the resize below is delivered; the count is read after show, since
    // showing may resize too.
    form.show();
    const int before = p.resizes;
    p.surface()->resize(40, 30);
    EXPECT_GT(p.resizes, before);
}

TEST(WindowHandles, NumberWidgetsAndFindThemAgain) {
    auto a = std::make_unique<QWidget>();
    QWidget b;
    const int32_t ha = windowHandle(a.get()), hb = windowHandle(&b);
    // Handles are never 0, differ between widgets and stay the same on later calls.
    EXPECT_NE(ha, 0);
    EXPECT_NE(ha, hb);
    EXPECT_EQ(windowHandle(a.get()), ha); // stable
    EXPECT_EQ(widgetFromHandle(ha), a.get());
    EXPECT_EQ(widgetFromHandle(hb), &b);
    a.reset();
    // Lookup searches only live widgets, so a deleted widget's handle finds nothing.
    EXPECT_EQ(widgetFromHandle(ha), nullptr);
    EXPECT_EQ(widgetFromHandle(0), nullptr);
    // A number never handed out finds nothing, and a null widget has handle 0.
    EXPECT_EQ(widgetFromHandle(12345), nullptr);
    EXPECT_EQ(windowHandle(nullptr), 0);
}
