// Forms and their owners: window objects, the owner a caller passes, modeless and modal shows
// (played by the modal-loop fake), key preview, and the kit pieces forms draw with: not-xor
// boxes, access-key labels and the image control.
#include <plat/com/com.h>
#include <plat/ui/fakes.h>
#include <plat/ui/form.h>
#include <plat/ui/image.h>
#include <plat/ui/label.h>
#include <plat/ui/picture.h>
#include <plat/ui/units.h>
#include <plat/ui/window_handle.h>
#include <plat/ui/window_object.h>

#include "test_fonts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace plat;
using namespace plat::ui;

namespace {

// A form of another library: an object that tells its window's handle by name.
class ForeignForm final : public com::Dispatch<ForeignForm> {
public:
    // Keeps only the number it will report as hWnd; no window is made, so the test can hand out
    // the owner's real handle or a number that names no window.
    explicit ForeignForm(int32_t hwnd) : hwnd_(hwnd) {}
    int32_t hWnd() { return hwnd_; }
    // Exposes a single late-bound member, hWnd, to callers that look members up by name; the table
    // is built once in a function-local static and shared by every instance.
    static const com::DispatchTable<ForeignForm>& dispatchTable() {
        static const auto t = com::DispatchTable<ForeignForm>().get("hWnd", &ForeignForm::hWnd);
        return t;
    }

private:
    int32_t hwnd_;
};

// An automation object whose dispatch table is empty, so it has no hWnd member at all; ownerWindow
// must answer null for it rather than raise an error.
class NotAWindow final : public com::Dispatch<NotAWindow> {
public:
    static const com::DispatchTable<NotAWindow>& dispatchTable() {
        static const auto t = com::DispatchTable<NotAWindow>();
        return t;
    }
};

// Expected colour of a not-xor stroke: xor the two RGB values, invert, and keep the low 24 bits.
// With the drawing test's pen 0x000080 and back 0x2080C0 the xor is 0x208040 and the result
// 0xDF7FBF.
QColor notXor(QColor pen, QColor back) { return QColor(QRgb(~(pen.rgb() ^ back.rgb()) & 0xFFFFFF)); }

} // namespace

// Each case pairs something a caller may pass as an owner with the widget ownerWindow should
// resolve it to. Only objects resolve, by their window or hWnd member. A bare handle number is
// refused even though it equals the owner's handle. Text, objects without hWnd, handles that name
// no window and closed forms all give null.
TEST(Owners, WhatACallerPassesBecomesAnOwnerOrNone) {
    Form owner;
    QWidget child(&owner); // a control on the form: its window is the owner
    auto closed = std::make_unique<Form>();
    // The window object is taken while the form is alive, so after the reset below it refers to a
    // destroyed form; it must still answer, with no owner and handle 0.
    const Variant closedObject = windowObject(closed.get());
    // Shown and then closed, so this form counts as unloaded while its widget still exists;
    // ownerWindow treats that the same as no owner.
    Form unloaded;
    unloaded.show();
    unloaded.close();

    struct Case {
        const char* what;
        Variant passed;
        QWidget* owner;
    };
    const Case cases[] = {
        {"window object", windowObject(&owner), &owner},
        {"control's window", windowObject(&child), &owner},
        {"form of another library", Variant(std::make_shared<ForeignForm>(windowHandle(&owner))), &owner},
        {"Nothing", Variant::nothing(), nullptr},
        {"never set", Variant(), nullptr},
        {"missing", Variant::missing(), nullptr},
        {"the window's handle as a number", Variant(windowHandle(&owner)), nullptr},
        {"a text", Variant(QStringLiteral("frmOrmlet")), nullptr},
        {"an object that is no window", Variant(std::make_shared<NotAWindow>()), nullptr},
        {"a form of another library whose window is gone", Variant(std::make_shared<ForeignForm>(0x7FFF0)), nullptr},
        {"a closed form", windowObject(&unloaded), nullptr},
    };
    // Each case is checked on its own, and the streamed text names the case that failed.
    for (const Case& c : cases) EXPECT_EQ(ownerWindow(c.passed), c.owner) << c.what;

    // Destroys the form whose window object was taken earlier; the object must outlive it.
    closed.reset();
    EXPECT_EQ(ownerWindow(closedObject), nullptr) << "a destroyed window";
    std::vector<Variant> none;
    // hWnd read by late binding with no arguments; a destroyed form's window object reports 0.
    EXPECT_EQ(closedObject.toObject()->invoke("hWnd", CallKind::PropertyGet, none).toLong(), 0);
}

// A window object answers hWnd both by name and as its default member, and it reads and writes the
// form's icon.
TEST(Owners, WindowObjectTellsItsHandleAndCarriesItsIcon) {
    Form form;
    const Variant object = windowObject(&form);
    std::vector<Variant> none;
    EXPECT_EQ(object.toObject()->invoke("hWnd", CallKind::PropertyGet, none).toLong(), windowHandle(&form));
    // An empty member name selects the default member, which must give the same handle as hWnd.
    EXPECT_EQ(object.toObject()->invoke(QString(), CallKind::PropertyGet, none).toLong(), windowHandle(&form));
    // With no icon set the property is Nothing, not an empty picture.
    EXPECT_TRUE(object.toObject()->invoke("Icon", CallKind::PropertyGet, none).isNothing());

    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::red);
    const PictureRef icon = Picture::fromIcon({img});
    std::vector<Variant> set{toVariant(icon)};
    // Setting Icon through the object must reach the form: both the form's icon() and its Qt
    // window icon change.
    object.toObject()->invoke("Icon", CallKind::PropertySet, set);
    EXPECT_EQ(form.icon(), icon);
    EXPECT_FALSE(form.windowIcon().isNull());
    // A fresh window object is made for the read, so the icon is kept on the form and not on the
    // object used to set it.
    EXPECT_EQ(pictureFrom(windowObject(&form).toObject()->invoke("Icon", CallKind::PropertyGet, none)), icon);

    // A library created by ProgID finds the owner a host hands it.
    ObjectRef canvas = com::createObject(QStringLiteral("OrmletPictureSample.Canvas"));
    std::vector<Variant> args{object};
    // The library receives the window object and resolves it to the form's handle.
    EXPECT_EQ(canvas->invoke("OwnerOf", CallKind::Method, args).toLong(), windowHandle(&form));
    std::vector<Variant> number{Variant(windowHandle(&form))};
    // A bare handle number gives 0, the same rule ownerWindow applies: only objects name an owner.
    EXPECT_EQ(canvas->invoke("OwnerOf", CallKind::Method, number).toLong(), 0);
}

TEST(Forms, ModelessShowReturnsPaintedAndStaysAboveItsOwner) {
    Form owner, form;
    owner.show();
    // In the 0x00BBGGRR order 0x0000FF is red, which is why the grab below expects red.
    form.setBackColor(0x0000FF);
    form.setClientSize(40, 30);
    // Fills the client area with the back colour before the form is shown, so the grab sees it.
    form.cls();
    EXPECT_TRUE(showForm(&form, Modality::Modeless, &owner));
    EXPECT_TRUE(form.isVisible());
    ASSERT_TRUE(form.windowHandle());
    // Ownership is expressed as the transient parent of the native windows; windowHandle() was
    // asserted to exist first, so the dereference is valid.
    EXPECT_EQ(form.windowHandle()->transientParent(), owner.windowHandle());
    // A modeless form leaves its owner enabled.
    EXPECT_TRUE(isWindowEnabled(&owner));
    // Pixel (5, 5) lies inside the 40 by 30 client area painted red above.
    EXPECT_EQ(form.grab().toImage().pixelColor(5, 5), QColor(Qt::red));

    // A form that has closed for good is not shown again.
    form.close();
    EXPECT_TRUE(form.isUnloaded());
    // showForm on an unloaded form returns false and does not make it visible.
    EXPECT_FALSE(showForm(&form, Modality::Modeless, &owner));
    EXPECT_FALSE(form.isVisible());
}

TEST(Forms, OwnersEndClosesTheFormsItOwns) {
    auto owner = std::make_unique<Form>();
    Form form;
    // The spy exists before the form is shown, so every closing signal is counted.
    QSignalSpy closing(&form, &Form::closing);
    showForm(&form, Modality::Modeless, owner.get());
    // Destroys the owner while the owned form, a stack object, is still alive; the form must get
    // exactly one closing signal and be hidden.
    owner.reset();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(form.isVisible());
}

TEST(Forms, ModalShowKeepsTheOwnerDisabledUntilTheFormCloses) {
    Form owner;
    owner.show();
    Form form;
    // Both buttons are children of the form, which deletes them. Their captions carry access-key
    // marks, while the script below names them without the ampersand.
    auto* ok = new QPushButton(QStringLiteral("&OK"), &form);
    auto* other = new QPushButton(QStringLiteral("&System Info"), &form);
    QObject::connect(ok, &QPushButton::clicked, &form, &QWidget::close);
    int otherClicks = 0;
    QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });

    FakeModalLoop loop;
    // The script runs inside the fake's loop: it presses System Info, counted below, then OK,
    // whose click closes the form and ends the loop.
    loop.scripts.push_back({FakeModalLoop::press(QStringLiteral("System Info")), FakeModalLoop::press("OK")});
    // A modal show returns only after the loop has ended.
    EXPECT_TRUE(showForm(&form, Modality::Modal, &owner));
    ASSERT_EQ(loop.runs.size(), 1u);
    EXPECT_EQ(loop.runs[0].form, &form);
    EXPECT_EQ(loop.runs[0].owner, &owner);
    // The fake records whether the owner was enabled during the run: it was disabled there and is
    // enabled again once the form has closed.
    EXPECT_FALSE(loop.runs[0].ownerEnabled);
    EXPECT_TRUE(loop.runs[0].closedByScript);
    EXPECT_EQ(otherClicks, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(isWindowEnabled(&owner));

    // Without a script the fake closes the form; without an owner nothing is disabled.
    Form second;
    // No script is left, so the fake closes the form itself; with a null owner there is nothing to
    // disable.
    EXPECT_TRUE(showForm(&second, Modality::Modal, nullptr));
    ASSERT_EQ(loop.runs.size(), 2u);
    EXPECT_EQ(loop.runs[1].owner, nullptr);
    EXPECT_FALSE(loop.runs[1].closedByScript);
    EXPECT_FALSE(second.isVisible());
}

TEST(Forms, NestedModalFormsReenableEachOwnerInTurn) {
    Form owner, first, second;
    FakeModalLoop loop;
    // Both start true, so if the script never runs the false expectations below fail.
    bool ownerDuringSecond = true, firstDuringSecond = true;
    // The first form's script shows the second form modally, owned by the first. That run is
    // recorded in inner, the fake created within the script, not in loop.
    loop.scripts.push_back({[&](QWidget*) {
        FakeModalLoop inner; // the second form's loop, inside the first
        showForm(&second, Modality::Modal, &first);
        // Read after the second form's loop has returned, while the first form's loop is still
        // running, so the owner must still be disabled.
        ownerDuringSecond = isWindowEnabled(&owner);
        // The first form was disabled for the whole time the second was up.
        firstDuringSecond = inner.runs.at(0).ownerEnabled;
    }});
    showForm(&first, Modality::Modal, &owner);
    EXPECT_FALSE(ownerDuringSecond);
    EXPECT_FALSE(firstDuringSecond);
    // Once both loops have ended, each owner has been enabled again, in reverse order of
    // disabling.
    EXPECT_TRUE(isWindowEnabled(&owner));
    EXPECT_TRUE(isWindowEnabled(&first));
}

TEST(Forms, KeyPreviewSeesKeysBeforeTheControlsOnce) {
    Form form;
    form.setKeyPreview(true);
    auto* button = new QPushButton(QStringLiteral("OK"), &form);
    std::vector<QString> order;
    // Form connects to PictureBox's keyUp, which carries a key code and a shift mask; each report
    // is recorded as text so the order of form and button events can be compared.
    QObject::connect(&form, &PictureBox::keyUp,
                     [&](int code, int shift) { order.push_back(QStringLiteral("form %1 %2").arg(code).arg(shift)); });
    QObject::connect(button, &QPushButton::clicked, [&] { order.push_back(QStringLiteral("button")); });
    form.show();

    // F1 released in the button: the form sees it once, whether or not the button uses it.
    QKeyEvent f1(QEvent::KeyRelease, Qt::Key_F1, Qt::ShiftModifier);
    // Shift plus F1 sent straight to the button; the form reports it as code 112 with shift 1.
    QApplication::sendEvent(button, &f1);
    QKeyEvent spacePress(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // The button clicks on the space release. The form's keyUp for that release comes before the
    // click, so preview runs before the control acts on the key.
    QApplication::sendEvent(button, &spacePress);
    QKeyEvent spaceRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(button, &spaceRelease);
    // Exactly three entries: each key release reached the form once, not once through the control
    // and again through the form.
    EXPECT_EQ(order, (std::vector<QString>{"form 112 1", "form 32 0", "button"}));

    // A control placed after the preview was turned on is watched too; without preview only the
    // form's own keys reach it.
    auto* late = new QPushButton(QStringLiteral("Later"), &form);
    // Cleared so only the late button's keys are counted.
    order.clear();
    QKeyEvent again(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    // The late button is watched as well: F1 with no modifiers gives "form 112 0".
    QApplication::sendEvent(late, &again);
    form.setKeyPreview(false);
    QKeyEvent ignored(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    // With preview off, a key sent to a control no longer reaches the form, so the list keeps one
    // entry.
    QApplication::sendEvent(late, &ignored);
    EXPECT_EQ(order, (std::vector<QString>{"form 112 0"}));
}

TEST(Forms, NoTitleFormDrawsAThinRaisedFrameOfItsOwn) {
    // At 96 pixels per inch one pixel is 1440 / 96 = 15 twips.
    setPixelsPerInch(96);
    Form splash;
    // NoTitle makes the window frameless, and the form draws a one-pixel frame itself, so the
    // widget is two pixels wider and taller than its client area: 385 by 238 becomes 387 by 240.
    splash.setFrame(FormFrame::NoTitle);
    splash.setClientSize(385, 238);
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(splash.contentsRect().size(), QSize(385, 238));
    EXPECT_EQ(splash.size(), QSize(387, 240));
    // 385 pixels times 15 twips is 5775.
    EXPECT_NEAR(splash.scaleWidth(), 385 * 15, 1e-9); // the client area in twips
    splash.setBackColor(0x00FF00);
    splash.cls();
    splash.show();
    const QImage shot = splash.grab().toImage();
    // Pixel (0, 0) is the drawn frame, and (1, 1) is the first pixel of the client area.
    EXPECT_NE(shot.pixelColor(0, 0), QColor(Qt::green)); // the frame
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(Qt::green)); // the client area
    // Set back to 0, as the other tests here do at their end, so the 96 set above does not carry
    // into later tests.
    setPixelsPerInch(0);
}

TEST(Drawing, NotXorBoxesInvertOverAKnownBackgroundAndUndoThemselves) {
    PictureBox box;
    box.setBorder(false);
    box.resize(40, 20);
    box.setScaleMode(ScaleMode::Pixels);
    const QColor back(0x20, 0x80, 0xC0), pen(0x00, 0x00, 0x80);
    // So 0xC08020 is back above, and 0x800000 below is the pen 0x000080.
    box.setBackColor(0xC08020); // OLE colours are 0x00BBGGRR
    box.cls();
    box.setDrawMode(DrawMode::NotXorPen);
    // fillBox includes both corners: pixels 0 to 9 across and 0 to 4 down are painted, while (10,
    // 4) and (9, 5) are not.
    box.fillBox(0, 0, 9, 4, 0x800000);
    const QImage once = box.image();
    EXPECT_EQ(once.pixelColor(0, 0), notXor(pen, back));
    EXPECT_EQ(once.pixelColor(9, 4), notXor(pen, back)); // both corners are painted
    EXPECT_EQ(once.pixelColor(10, 4), back);
    EXPECT_EQ(once.pixelColor(9, 5), back);
    // Over a pixel of the pen's own colour, not-xor gives white (text under a progress bar).
    box.setDrawMode(DrawMode::CopyPen);
    box.line(20, 10, 30, 10, 0x800000);
    box.setDrawMode(DrawMode::NotXorPen);
    // Over pixels already in the pen colour the xor is 0, and its inversion is white.
    box.fillBox(20, 10, 25, 12, 0x800000);
    EXPECT_EQ(box.image().pixelColor(22, 10), QColor(Qt::white));
    // Pixel 27 lies beyond the box's right edge at 25, so the copy-pen line is untouched there.
    EXPECT_EQ(box.image().pixelColor(27, 10), pen); // beyond the box the line stays
    // A second stroke restores the background.
    box.fillBox(0, 0, 9, 4, 0x800000);
    EXPECT_EQ(box.image().pixelColor(3, 3), back);
    // Copy-pen boxes paint the colour itself, corners included; lines in not-xor invert too.
    box.setDrawMode(DrawMode::CopyPen);
    // 0x0000FF is red in the 0x00BBGGRR order; copy pen covers the far corner (31, 1) as well.
    box.fillBox(30, 0, 31, 1, 0x0000FF);
    EXPECT_EQ(box.image().pixelColor(31, 1), QColor(Qt::red));
    box.setDrawMode(DrawMode::NotXorPen);
    box.line(0, 15, 5, 15, 0x800000);
    EXPECT_EQ(box.image().pixelColor(2, 15), notXor(pen, back));
}

TEST(Drawing, RefreshPaintsNow) {
    PictureBox box;
    box.setBorder(false);
    box.resize(20, 20);
    box.show();
    // Waits until the window is exposed, so refresh has a visible surface to paint.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    int paints = 0;
    // Counts paint events and returns false, so each paint still reaches the box.
    struct Counter : QObject {
        int* n;
        explicit Counter(int* c) : n(c) {}
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint) ++*n;
            return false;
        }
    } counter(&paints);
    // Installed after exposure, so the first paints of the shown window are not counted.
    box.installEventFilter(&counter);
    box.refresh();
    EXPECT_EQ(paints, 1); // before any return to the event loop
}

TEST(Labels, AccessKeysUnderlineAndDoubleAmpersandsShowOne) {
    const struct {
        const char* caption;
        const char* shown;
    } cases[] = {{"&File", "File"}, {"Save &As", "Save As"}, {"A && B", "A & B"}, {"&&&x", "&x"}, {"none", "none"}};
    for (const auto& c : cases)
        EXPECT_EQ(withoutAccessKeys(QString::fromUtf8(c.caption)), QString::fromUtf8(c.shown)) << c.caption;

    Label plain, keyed;
    for (Label* l : {&plain, &keyed}) {
        l->setFont(QFont(testfonts::sans, 12));
        l->setAutoSize(true);
        // Both labels get the same caption and font; only keyed interprets the marks.
        l->setCaption(QStringLiteral("&&M&M"));
    }
    keyed.setAccessKeys(true);
    // With access keys the label is as wide as "&MM"; without, the marks show.
    const QFontMetrics fm(keyed.font());
    // With access keys "&&M&M" shows as "&MM", and the auto-sized width is exactly that text's
    // advance.
    EXPECT_EQ(keyed.width(), fm.horizontalAdvance(QStringLiteral("&MM")));
    // Without access keys every ampersand is drawn, so the plain label is wider.
    EXPECT_GT(plain.width(), keyed.width());
    // The access key is underlined: ink under the second M, none under the first.
    keyed.setStyleSheet(QStringLiteral("background: white; color: black"));
    // A white background and black text make the gray-below-128 ink test below reliable.
    keyed.setAutoFillBackground(true);
    const QImage shot = keyed.grab().toImage();
    // The first M starts after "&" and the second after "&M"; the underline belongs under the
    // second.
    const int firstM = fm.horizontalAdvance(QStringLiteral("&")), secondM = fm.horizontalAdvance(QStringLiteral("&M"));
    // The underline row is measured from the top: the ascent gives the baseline, and underlinePos
    // the distance below it.
    const int underline = fm.ascent() + fm.underlinePos();
    // Scans columns x0 up to, but not including, x1 on the underline row for a dark pixel.
    auto inkAt = [&](int x0, int x1) {
        for (int x = x0; x < x1; ++x)
            if (qGray(shot.pixel(x, underline)) < 128) return true;
        return false;
    };
    // Two-pixel margins on each side keep neighbouring glyph edges out of the check.
    EXPECT_FALSE(inkAt(firstM + 2, secondM - 2));
    EXPECT_TRUE(inkAt(secondM + 2, keyed.width() - 2));
}

TEST(Labels, RightAlignedAutoSizeKeepsTheRightEdge) {
    QWidget form;
    Label version(&form);
    version.setFont(QFont(testfonts::sans, 10));
    version.setAlignment(Qt::AlignRight | Qt::AlignTop);
    version.setGeometry(100, 5, 20, 16);
    version.setAutoSize(true);
    // Taken after auto-size is on but before any caption, so it is the edge the later resizes must
    // keep.
    const int right = version.geometry().right();
    version.setCaption(QStringLiteral("Version 1.2.3"));
    EXPECT_EQ(version.geometry().right(), right);
    EXPECT_GT(version.width(), 20);
    version.setCaption(QStringLiteral("V"));
    // Shrinking to one letter keeps the right edge as well: the label grows and shrinks leftwards.
    EXPECT_EQ(version.geometry().right(), right);
    // Left-aligned labels keep their left edge.
    Label title(&form);
    title.setGeometry(30, 5, 20, 16);
    title.setAutoSize(true);
    title.setCaption(QStringLiteral("A longer title"));
    // Without right alignment, auto-size keeps x at 30 and grows to the right.
    EXPECT_EQ(title.x(), 30);
}

TEST(Images, ShowPicturesAtTheirSizeOrStretchedAndReportTheMouse) {
    setPixelsPerInch(96);
    Form form;
    // Pixel scale on the form makes the image's mouse positions come out in pixels.
    form.setScaleMode(ScaleMode::Pixels);
    Image image(&form);
    QImage red(16, 12, QImage::Format_ARGB32);
    red.fill(Qt::red);
    image.setPicture(Picture::fromImage(red));
    // Without stretch, setting a picture sizes the control to the picture, 16 by 12 pixels.
    EXPECT_EQ(image.size(), QSize(16, 12));
    image.setStretch(true);
    image.resize(32, 24);
    // With stretch the 16 by 12 picture fills the 32 by 24 control, so the bottom-right pixel is
    // red.
    EXPECT_EQ(image.grab().toImage().pixelColor(31, 23), QColor(Qt::red));
    image.setPicture(Picture::empty());
    // An empty picture leaves the control's current size alone.
    EXPECT_EQ(image.size(), QSize(32, 24));

    QSignalSpy down(&image, &Image::mouseDown), up(&image, &Image::mouseUp), clicks(&image, &Image::click);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 6), QPointF(4, 6), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier);
    QApplication::sendEvent(&image, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(4, 6), QPointF(4, 6), Qt::RightButton, Qt::NoButton,
                        Qt::ShiftModifier);
    QApplication::sendEvent(&image, &release);
    ASSERT_EQ(down.count(), 1);
    // The test expects the right button as 2 and Shift as 1.
    EXPECT_EQ(down[0][0].toInt(), 2);
    EXPECT_EQ(down[0][1].toInt(), 1);
    EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 4); // the form's scale: pixels
    EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 6);
    EXPECT_EQ(up.count(), 1);
    // A press and release over the control give one click, even with the right button.
    EXPECT_EQ(clicks.count(), 1);

    // Disabled, it still shows its picture but takes no mouse input.
    image.setPicture(Picture::fromImage(red));
    image.setEnabled(false);
    form.show();
    QTest::mouseClick(&image, Qt::LeftButton, {}, QPoint(3, 3));
    // A click on the disabled control is not reported: the mouseDown count stays at 1.
    EXPECT_EQ(down.count(), 1);
    EXPECT_EQ(image.grab().toImage().pixelColor(3, 3), QColor(Qt::red));

    // A cursor picture becomes its mouse pointer, hot spot and all.
    QImage hand(32, 32, QImage::Format_ARGB32);
    hand.fill(Qt::black);
    image.setMouseIcon(Picture::fromCursor(hand, QPoint(13, 11)));
    // The hot spot from the cursor picture becomes the control's pointer hot spot.
    EXPECT_EQ(image.cursor().hotSpot(), QPoint(13, 11));
    setPixelsPerInch(0);
}
