// Picture objects: made from files, resources and images, measured in HiMetric, passed as
// objects (also into a library created by ProgID, which draws them) and drawn on surfaces.
#include <plat/com/com.h>
#include <plat/ui/ico.h>
#include <plat/ui/picture.h>
#include <plat/ui/picturebox.h>
#include <plat/ui/recording_surface.h>
#include <plat/ui/resources.h>
#include <plat/ui/units.h>

#include "test_env.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <functional>
#include <gtest/gtest.h>

using namespace plat;
using namespace plat::ui;

namespace {

// Runs f and returns the number carried by any AutoError it throws, or 0 if it returns normally;
// other exception types are not caught here.
int32_t errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const AutoError& e) {
        return e.number();
    }
    return 0;
}

QImage solid(int w, int h, QColor color) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    return img;
}

// Each test gets a fresh folder and 96 pixels per inch. TearDown resets the resolution and the
// resource root, so neither carries into the next test.
struct Pictures : ::testing::Test {
    // Initialised when the fixture is constructed, before SetUp runs.
    QString dir = testenv::freshDir(QStringLiteral("pictures"));
    void SetUp() override { setPixelsPerInch(96); }
    void TearDown() override {
        setPixelsPerInch(0);
        setResourceRoot(QString());
    }
    QString file(const QString& name) const { return QDir(dir).filePath(name); }
    void write(const QString& name, const QByteArray& bytes) const {
        QFile f(file(name));
        // A failed open ends only this helper, since gtest's ASSERT returns from the enclosing
        // void function, not from the test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A cursor file: an icon file whose type is 2 and whose entry holds the hot spot.
    QByteArray cursorBytes(const QImage& img, QPoint hot) const {
        // In the standard icon layout the type field sits at byte 2, and the first directory entry
        // starts at byte 6. Its fields at bytes 10 and 12 hold the hot spot x and y in a cursor
        // file, little-endian.
        QByteArray bytes = icoBytes({img});
        qToLittleEndian<uint16_t>(2, bytes.data() + 2);
        qToLittleEndian<uint16_t>(uint16_t(hot.x()), bytes.data() + 10);
        qToLittleEndian<uint16_t>(uint16_t(hot.y()), bytes.data() + 12);
        return bytes;
    }
};

} // namespace

TEST_F(Pictures, SizesAreHimetricAtTheScreensResolution) {
    struct Case {
        double ppi;
        int pixels;
        int himetric;
    };
    // One inch is 2540 HiMetric, and values round to nearest: 16 pixels at 96 give 423.3, so 423;
    // 32 give 846.7, so 847; 1 pixel at 120 gives 21.2, so 21.
    const Case cases[] = {{96, 16, 423}, {96, 32, 847}, {96, 48, 1270}, {120, 16, 339}, {120, 32, 677}, {120, 1, 21}};
    for (const Case& c : cases) {
        setPixelsPerInch(c.ppi);
        const PictureRef p = Picture::fromImage(solid(c.pixels, 2 * c.pixels, Qt::red));
        EXPECT_EQ(p->width(), c.himetric) << c.ppi << " " << c.pixels;
        // The height is checked against the conversion helper itself, so picture and helper must
        // agree.
        EXPECT_EQ(p->height(), pixelsToHimetric(2 * c.pixels, c.ppi));
        EXPECT_NEAR(himetricToPixels(p->width(), c.ppi), c.pixels, 0.05);
    }
    // HiMetric to twips, as a control that takes a picture's size converts it.
    EXPECT_NEAR(himetricToTwips(847), 480, 0.2);
}

TEST_F(Pictures, EmptyPictureHasNoHandleTypeOrSize) {
    for (const PictureRef& p :
         {Picture::empty(), Picture::fromImage(QImage()), Picture::fromIcon({}), loadPicture("")}) {
        EXPECT_TRUE(p->isEmpty());
        EXPECT_EQ(p->handle(), 0);
        EXPECT_EQ(p->type(), PictureType::None);
        EXPECT_EQ(p->width(), 0);
        EXPECT_TRUE(p->image().isNull());
        // An empty picture's mouse pointer is the plain arrow.
        EXPECT_EQ(p->mousePointer().shape(), Qt::ArrowCursor);
    }
    // Pictures that are not empty each have a handle of their own.
    EXPECT_NE(Picture::fromImage(solid(1, 1, Qt::red))->handle(), Picture::fromImage(solid(1, 1, Qt::red))->handle());
}

TEST_F(Pictures, FilesOfEachTypeRoundTrip) {
    const QImage red = solid(20, 10, QColor(200, 0, 0));
    ASSERT_TRUE(red.save(file("a.bmp"), "BMP"));
    ASSERT_TRUE(red.save(file("a.png"), "PNG"));
    // Three sizes go in; the loaded icon shows at 32 by 32 and keeps all three, as checked below.
    write("a.ico", icoBytes({solid(16, 16, Qt::blue), solid(32, 32, Qt::green), solid(48, 48, Qt::red)}));
    write("a.cur", cursorBytes(solid(32, 32, Qt::black), QPoint(13, 11)));

    struct Case {
        const char* name;
        PictureType type;
        QSize shown;
        bool cursor;
        QColor colour;
    };
    const Case cases[] = {
        {"a.bmp", PictureType::Bitmap, {20, 10}, false, QColor(200, 0, 0)},
        {"a.png", PictureType::Bitmap, {20, 10}, false, QColor(200, 0, 0)},
        {"a.ico", PictureType::Icon, {32, 32}, false, Qt::green}, // the standard size of three
        {"a.cur", PictureType::Icon, {32, 32}, true, Qt::black},
    };
    for (const Case& c : cases) {
        const PictureRef p = loadPicture(file(QString::fromUtf8(c.name)));
        EXPECT_EQ(p->type(), c.type) << c.name;
        EXPECT_EQ(p->pixelSize(), c.shown) << c.name;
        EXPECT_EQ(p->isCursor(), c.cursor) << c.name;
        EXPECT_EQ(p->image().pixelColor(1, 1), c.colour) << c.name;
        // The HiMetric width follows from the shown pixel size at 96 pixels per inch.
        EXPECT_EQ(p->width(), pixelsToHimetric(c.shown.width(), 96)) << c.name;
        EXPECT_NE(p->handle(), 0);
    }
    EXPECT_EQ(loadPicture(file("a.ico"))->icon().availableSizes().size(), 3);
    // The cursor keeps its hot spot, and so does a mouse pointer made of it.
    const PictureRef cursor = loadPicture(file("a.cur"));
    EXPECT_EQ(cursor->hotSpot(), QPoint(13, 11));
    EXPECT_EQ(cursor->mousePointer().hotSpot(), QPoint(13, 11));
}

TEST_F(Pictures, BadFilesRaiseTheSystemsErrors) {
    write("junk.bmp", "not a picture at all");
    // A six-byte file named .ico must be rejected as an invalid picture, like the junk bitmap.
    write("short.ico", QByteArray("\0\0\1\0\1\0", 6));
    EXPECT_EQ(errorOf([&] { loadPicture(file("missing.png")); }), err::FileNotFound);
    // A folder path gives FileNotFound, the same as a missing file, not InvalidPicture.
    EXPECT_EQ(errorOf([&] { loadPicture(dir); }), err::FileNotFound); // a folder is no file
    EXPECT_EQ(errorOf([&] { loadPicture(file("junk.bmp")); }), err::InvalidPicture);
    EXPECT_EQ(errorOf([&] { loadPicture(file("short.ico")); }), err::InvalidPicture);
}

TEST_F(Pictures, ResourcesByNumberAndName) {
    const QDir root(dir);
    // Resources are looked up as root/library/kind/id: a bitmap or cursor is one file, and an icon
    // is a folder of images of different sizes.
    ASSERT_TRUE(root.mkpath("Lib/bitmap") && root.mkpath("Lib/icon/102") && root.mkpath("Lib/cursor"));
    ASSERT_TRUE(solid(48, 48, Qt::red).save(file("Lib/bitmap/101"), "PNG"));
    ASSERT_TRUE(solid(16, 16, Qt::blue).save(file("Lib/icon/102/a.png"), "PNG"));
    ASSERT_TRUE(solid(32, 32, Qt::green).save(file("Lib/icon/102/b.png"), "PNG"));
    QImage hand = solid(32, 32, Qt::black);
    // A resource cursor stores its hot spot as "x,y" in the PNG text key HotSpot.
    hand.setText("HotSpot", "13,11");
    ASSERT_TRUE(hand.save(file("Lib/cursor/HAND"), "PNG"));
    setResourceRoot(dir);

    const PictureRef bitmap = loadResPicture("Lib", 101, ResourceKind::Bitmap);
    EXPECT_EQ(bitmap->type(), PictureType::Bitmap);
    // 48 pixels at 96 per inch is exactly half an inch, 1270 HiMetric.
    EXPECT_EQ(bitmap->width(), 1270);
    const PictureRef icon = loadResPicture("Lib", 102, ResourceKind::Icon);
    EXPECT_EQ(icon->type(), PictureType::Icon);
    EXPECT_EQ(icon->pixelSize(), QSize(32, 32));
    const PictureRef cursor = loadResPicture("Lib", QStringLiteral("HAND"), ResourceKind::Cursor);
    EXPECT_TRUE(cursor->isCursor());
    EXPECT_EQ(cursor->hotSpot(), QPoint(13, 11));

    EXPECT_EQ(errorOf([] { loadResPicture("Lib", 999, ResourceKind::Bitmap); }), err::ResourceNotFound);
    // An id that exists under another kind is still not found: lookup is by kind and id together.
    EXPECT_EQ(errorOf([] { loadResPicture("Lib", 101, ResourceKind::Icon); }), err::ResourceNotFound);
    // Names holding path steps are refused with ResourceNotFound, even though this one leads to an
    // existing bitmap.
    EXPECT_EQ(errorOf([] { loadResPicture("Lib", QStringLiteral("../Lib/bitmap/101"), ResourceKind::Bitmap); }),
              err::ResourceNotFound);
}

TEST_F(Pictures, TravelAsObjectsByReference) {
    const PictureRef p = Picture::fromImage(solid(32, 16, Qt::red));
    const Variant v = toVariant(p);
    ASSERT_TRUE(v.isObject());
    EXPECT_EQ(pictureFrom(v), p); // the same object, not a copy
    EXPECT_TRUE(holdsPicture(v));
    EXPECT_FALSE(holdsPicture(toVariant(Picture::empty())));

    // Members by name, the handle being the default member.
    ObjectRef o = v.toObject();
    std::vector<Variant> none;
    EXPECT_EQ(o->invoke("Handle", CallKind::PropertyGet, none).toLong(), p->handle());
    EXPECT_EQ(o->invoke(QString(), CallKind::PropertyGet, none).toLong(), p->handle());
    // A bitmap picture reports type 1.
    EXPECT_EQ(o->invoke("type", CallKind::PropertyGet, none).toInteger(), 1);
    // 32 by 16 pixels at 96 per inch are 847 by 423 HiMetric.
    EXPECT_EQ(o->invoke("Width", CallKind::PropertyGet, none).toLong(), 847);
    EXPECT_EQ(o->invoke("Height", CallKind::PropertyGet, none).toLong(), 423);

    // Nothing, Empty and a missing argument are no picture; anything else is the wrong type.
    EXPECT_EQ(pictureFrom(Variant::nothing()), nullptr);
    EXPECT_EQ(pictureFrom(Variant()), nullptr);
    EXPECT_EQ(pictureFrom(Variant::missing()), nullptr);
    // Anything that is not an object, and not Nothing, Empty or missing, is TypeMismatch.
    EXPECT_EQ(errorOf([] { pictureFrom(Variant(int32_t(5))); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { pictureFrom(Variant(QStringLiteral("a.bmp"))); }), err::TypeMismatch);
    EXPECT_TRUE(toVariant(nullptr).isNothing());
}

TEST_F(Pictures, DrawnAtTheirOwnSizeOrStretched) {
    PictureBox box;
    box.setBorder(false);
    box.resize(100, 60);
    box.setBackColor(0xFFFFFF);
    box.setScaleMode(ScaleMode::Pixels);
    box.cls();
    const PictureRef p = Picture::fromImage(solid(10, 8, Qt::red));
    // A 10 by 8 picture at (5, 4) covers x 5 to 14 and y 4 to 11, so (15, 11) stays white.
    box.paintPicture(*p, 5, 4);
    EXPECT_EQ(box.image().pixelColor(5, 4), QColor(Qt::red));
    EXPECT_EQ(box.image().pixelColor(14, 11), QColor(Qt::red));
    EXPECT_EQ(box.image().pixelColor(15, 11), QColor(Qt::white));
    // Stretched to 40 by 30 at (50, 0), its last pixel is (89, 29).
    box.paintPicture(*p, 50, 0, 40, 30);
    EXPECT_EQ(box.image().pixelColor(89, 29), QColor(Qt::red));
    // Drawing an empty picture must neither paint nor throw.
    box.paintPicture(*Picture::empty(), 0, 0);

    // On a device of twice the resolution the picture keeps its size in inches.
    RecordingSurface page(QSize(800, 600), 192);
    page.setScaleMode(ScaleMode::Twips);
    page.paintPicture(*p, 1440, 0);
    ASSERT_EQ(page.ops().size(), 1u);
    EXPECT_EQ(page.ops()[0].kind, RecordingSurface::Op::Picture);
    EXPECT_EQ(page.ops()[0].picture.rectPx, QRect(192, 0, 20, 16));
    // The target is kept in the surface's twips: 10 pixels at 96 per inch is 150 twips wide.
    EXPECT_NEAR(page.ops()[0].picture.at.width(), 150, 0.5); // 212 HiMetric
}

TEST_F(Pictures, PassedIntoALibraryCreatedByProgIdAndDrawnThere) {
    ObjectRef canvas = com::createObject(QStringLiteral("OrmletPictureSample.Canvas"));
    const PictureRef p = Picture::fromImage(solid(8, 8, QColor(0x12, 0x34, 0x56)));

    std::vector<Variant> args{toVariant(p), int32_t(3), int32_t(3)};
    // Draw returns the colour at (3, 3) as 0xRRGGBB; at (9, 3), outside the 8 by 8 picture, it
    // returns white.
    EXPECT_EQ(canvas->invoke("Draw", CallKind::Method, args).toLong(), 0x123456);
    std::vector<Variant> outside{toVariant(p), int32_t(9), int32_t(3)};
    EXPECT_EQ(canvas->invoke("Draw", CallKind::Method, outside).toLong(), 0xFFFFFF);

    // Set by reference: the library holds the caller's object.
    std::vector<Variant> set{toVariant(p)};
    canvas->invoke("Picture", CallKind::PropertySet, set);
    std::vector<Variant> none;
    // The property gives back the same object that was set, not a copy.
    EXPECT_EQ(pictureFrom(canvas->invoke("Picture", CallKind::PropertyGet, none)), p);

    // A picture made in the library is one the caller can use.
    std::vector<Variant> make{int32_t(4), int32_t(2), int32_t(0x00FF00)};
    const PictureRef made = pictureFrom(canvas->invoke("MakeBitmap", CallKind::Method, make));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->type(), PictureType::Bitmap);
    EXPECT_EQ(made->image().pixelColor(0, 0), QColor(Qt::green));

    std::vector<Variant> notPicture{int32_t(7)};
    // A plain number passed where the library takes a picture is TypeMismatch.
    EXPECT_EQ(errorOf([&] { canvas->invoke("Draw", CallKind::Method, notPicture); }), err::TypeMismatch);
}
