#include <plat/base/error.h>
#include <plat/ui/font_object.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/image_list_control.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/user_control.h>

#include <QImage>
#include <gtest/gtest.h>

using namespace plat;
using namespace plat::ui;

namespace {

QImage solid(QColor color) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// Records how it started and what the form held by then.
class Probe : public com::Dispatch<Probe>, public UserControl {
public:
    explicit Probe(const FormControls& form) : form_(form) {}
    static const com::DispatchTable<Probe>& dispatchTable() {
        static const auto table = com::DispatchTable<Probe>().typeName("Probe");
        return table;
    }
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

TEST(TypeName, AsTheDispatchTableDeclaresIt) {
    EXPECT_EQ(com::typeNameOf(ImageListControl::create()), "ImageList");
    EXPECT_EQ(com::typeNameOf(ObjectRef()), "Nothing");
    EXPECT_EQ(com::typeNameOf(FontObject::create(QFont())), "Object");
}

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
    form.loadControls([&](const FormControl& c) { return c.name == "a" ? &saved : nullptr; });
    EXPECT_EQ(a->started, "saved");
    EXPECT_EQ(b->started, "new");
    EXPECT_EQ(a->controlsSeen, 2u);
}
