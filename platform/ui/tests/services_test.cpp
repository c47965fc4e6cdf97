// Units, windows, system colours, message boxes, the colour dialog, the pointer, key codes,
// resources and icon files.
#include <plat/ui/beep.h>
#include <plat/ui/colordialog.h>
#include <plat/ui/colors.h>
#include <plat/ui/fakes.h>
#include <plat/ui/ico.h>
#include <plat/ui/input.h>
#include <plat/ui/messagebox.h>
#include <plat/ui/pointer.h>
#include <plat/ui/resources.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>

#include "qt_print.h"
#include "test_env.h"

#include <QApplication>
#include <QBuffer>
#include <QColorDialog>
#include <QDir>
#include <QImageReader>
#include <QImageWriter>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace plat::ui;

// Twips per pixel is 1440 divided by pixels per inch: 96 gives 15, 120 gives 12 and 144 gives 10.
// One inch is 1440 twips or 72 points, so both come back as ppi pixels.
TEST(Units, TwipsPerPixelFollowTheResolution) {
    struct Case {
        double ppi, twipsPerPixel;
    };
    for (const Case& c : {Case{96, 15}, Case{120, 12}, Case{144, 10}}) {
        setPixelsPerInch(c.ppi);
        EXPECT_DOUBLE_EQ(twipsPerPixel(), c.twipsPerPixel);
        EXPECT_DOUBLE_EQ(pixelsToTwips(10), 10 * c.twipsPerPixel);
        EXPECT_DOUBLE_EQ(twipsToPixels(1440), c.ppi);
        EXPECT_DOUBLE_EQ(pointsToPixels(72), c.ppi);
        EXPECT_DOUBLE_EQ(pixelsToPoints(c.ppi), 72);
    }
    // Zero drops the fixed value and goes back to the primary screen's logical resolution.
    setPixelsPerInch(0);
    EXPECT_DOUBLE_EQ(pixelsPerInch(), QGuiApplication::primaryScreen()->logicalDotsPerInchY());
}

// At 96 ppi, 1500 and 750 twips place the frame at 100 and 50 pixels. A negative width is refused
// with false, and the size stays as it was.
TEST(Window, PlacesInTwipsAndCentres) {
    setPixelsPerInch(96);
    QWidget window;
    window.resize(300, 200);
    window.show();
    EXPECT_TRUE(setTwipsRect(&window, {1500, 750, 4500, 3000}));
    EXPECT_EQ(window.frameGeometry(), QRect(100, 50, 300, 200));
    EXPECT_FALSE(setTwipsRect(&window, {0, 0, -15, 100}));
    EXPECT_EQ(window.frameGeometry().size(), QSize(300, 200));
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // Screen width in twips is the pixel width times 15 at 96 ppi.
    EXPECT_DOUBLE_EQ(screenWidth(), screen.width() * 15.0);
    centreOnScreen(&window);
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint((screen.width() - 300) / 2, (screen.height() - 200) / 2));
    QWidget child(&window);
    // For a child the rectangle is its client geometry: 15, 30, 150 and 45 twips give 1, 2, 10 and
    // 3 pixels.
    setTwipsRect(&child, {15, 30, 150, 45});
    EXPECT_EQ(child.geometry(), QRect(1, 2, 10, 3));
    const TwipsRect r = twipsRect(&child);
    EXPECT_DOUBLE_EQ(r.width, 150);
    // Restores the screen's own resolution for later tests.
    setPixelsPerInch(0);
}

// Each state set is read back the same; turning redraw off and on toggles updatesEnabled.
TEST(Window, StatesAndTheRedrawSwitch) {
    QWidget window;
    window.show();
    for (WindowState s : {WindowState::Minimized, WindowState::Maximized, WindowState::Normal}) {
        setWindowState(&window, s);
        EXPECT_EQ(windowState(&window), s);
    }
    setRedraw(&window, false);
    EXPECT_FALSE(window.updatesEnabled());
    setRedraw(&window, true);
    EXPECT_TRUE(window.updatesEnabled());
}

namespace {
// Counts Hide events on the watched window and returns false so the window still handles them.
struct HideCounter : QObject {
    int hides = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) ++hides;
        return false;
    }
};
} // namespace

// Changing the topmost flag re-creates the window; asking for the state it has must not.
TEST(Window, KeepOnTopChangesTheFlagOnlyWhenItDiffers) {
    // Only a real change of the flag may hide the window. Repeating the state it already has must
    // add no Hide events, and the window stays visible throughout.
    QWidget window;
    window.show();
    HideCounter counter;
    window.installEventFilter(&counter);
    keepOnTop(&window, true);
    EXPECT_TRUE(isOnTop(&window));
    EXPECT_TRUE(window.isVisible());
    const int afterChange = counter.hides;
    keepOnTop(&window, true);
    keepOnTop(&window, true);
    EXPECT_EQ(counter.hides, afterChange);
    keepOnTop(&window, false);
    EXPECT_FALSE(isOnTop(&window));
    EXPECT_TRUE(window.isVisible());
    bringToFront(&window);
    EXPECT_TRUE(window.isVisible());
}

// Values with the high bit set are looked up in the system colour table, and indexes past its end
// give 0. Other values pass through unchanged as 0x00BBGGRR.
TEST(SystemColours, OleColoursThroughTheTable) {
    struct Case {
        OleColor color;
        uint32_t rgb;
    };
    const Case cases[] = {
        {OleColor(0x80000005), 0xFFFFFF},
        {OleColor(0x80000008), 0x000000},
        {OleColor(0x80000011), 0x808080},
        {OleColor(0x8000000F), 0xC8D0D4},
        {OleColor(0x80000018), 0xE1FFFF},
        {0xFF00FF, 0xFF00FF},
        {0, 0},
        {OleColor(0x800000FF), 0},
        {OleColor(0x80FFFFFF), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(oleToRgb(c.color), c.rgb) << std::hex << c.color;
    // Overriding an entry changes what its OleColor resolves to; toQColor reads 0x102030 as red
    // 0x30, green 0x20, blue 0x10.
    setSysColor(syscolor::Window, 0x102030);
    EXPECT_EQ(oleToRgb(syscolor::ole(syscolor::Window)), 0x102030u);
    EXPECT_EQ(toQColor(syscolor::ole(syscolor::Window)), QColor(0x30, 0x20, 0x10));
    // resetSysColors restores the default table entries.
    resetSysColors();
    EXPECT_EQ(sysColor(syscolor::Window), 0xFFFFFFu);
    // rgbOf packs red into the low byte: QColor(1, 2, 3) gives 0x030201.
    EXPECT_EQ(rgbOf(QColor(1, 2, 3)), 0x030201u);
}

// The getters return the OleColor exactly as set, including the system colour reference, while the
// palette receives the resolved colour; 0x0000FF shows as red.
TEST(SystemColours, ControlsKeepTheColourAsGiven) {
    QLabel label;
    setBackColor(&label, syscolor::ole(syscolor::InfoBackground));
    setForeColor(&label, 0x0000FF);
    EXPECT_EQ(backColor(&label), syscolor::ole(syscolor::InfoBackground));
    EXPECT_EQ(foreColor(&label), 0x0000FF);
    EXPECT_EQ(label.palette().color(QPalette::Window), QColor(255, 255, 225));
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

namespace {
// Answers the next modal box by pressing the button with the given text.
void pressWhenShown(const QString& text) {
    // A zero-delay timer fires once an event loop runs, which the modal box's own loop does, so
    // the box is found as the active modal widget.
    QTimer::singleShot(0, [text] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        for (QPushButton* b : modal->findChildren<QPushButton*>())
            if (b->text().remove(QLatin1Char('&')) == text) {
                b->click();
                return;
            }
    });
}
} // namespace

// Each case queues two timers before msgBox, one recording the icon and title and one pressing the
// button. Exclamation maps to Warning, Information to Information, and no icon bits to NoIcon.
TEST(MessageBoxes, TheSystemsButtonsAndAnswers) {
    struct Case {
        int style;
        const char* press;
        int answer;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {mb::OkOnly | mb::Exclamation, "OK", mb::Ok, QMessageBox::Warning},
        {mb::AbortRetryIgnore | mb::Exclamation, "Retry", mb::Retry, QMessageBox::Warning},
        {mb::AbortRetryIgnore, "Ignore", mb::Ignore, QMessageBox::NoIcon},
        {mb::AbortRetryIgnore, "Abort", mb::Abort, QMessageBox::NoIcon},
        {mb::YesNo | mb::Information, "No", mb::No, QMessageBox::Information},
        {mb::YesNo, "Yes", mb::Yes, QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                icon = box->icon();
                title = box->windowTitle();
            }
        });
        pressWhenShown(QString::fromLatin1(c.press));
        EXPECT_EQ(msgBox(QStringLiteral("Error 5: x"), c.style, QStringLiteral("Ormlet Error")), c.answer) << c.press;
        EXPECT_EQ(icon, c.icon) << c.press;
        EXPECT_EQ(title, QStringLiteral("Ormlet Error"));
    }
}

// The default-button bits choose which button Enter presses: a question that must not be
// answered Yes by accident asks with No as its default.
TEST(MessageBoxes, DefaultButtonFollowsTheStyle) {
    // With no default bits, Enter picks the first button; DefaultButton2 and DefaultButton3 pick
    // the second and third. A box with only OK still answers OK for DefaultButton3.
    struct Case {
        int style;
        int answerOnEnter;
    };
    const Case cases[] = {
        {mb::YesNo, mb::Yes},
        {mb::YesNo | mb::DefaultButton2, mb::No},
        {mb::AbortRetryIgnore, mb::Abort},
        {mb::AbortRetryIgnore | mb::DefaultButton2, mb::Retry},
        {mb::AbortRetryIgnore | mb::DefaultButton3, mb::Ignore},
        {mb::OkOnly | mb::DefaultButton3, mb::Ok},
    };
    for (const Case& c : cases) {
        // Clicking the box's default button stands in for pressing Enter.
        QTimer::singleShot(0, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                if (QPushButton* def = box->defaultButton()) def->click();
        });
        EXPECT_EQ(msgBox(QStringLiteral("q"), c.style, QStringLiteral("t")), c.answerOnEnter) << c.style;
    }
}

// The fake hands out the queued answers in turn. Once they run out, each box answers with its
// first button: Abort, Yes, then Ok. Every box is recorded with its text and style.
TEST(MessageBoxes, FakeRecordsAndAnswers) {
    FakeMessageBoxes boxes;
    boxes.answers = {mb::Retry};
    EXPECT_EQ(msgBox(QStringLiteral("a"), mb::AbortRetryIgnore | mb::Exclamation, QStringLiteral("t")), mb::Retry);
    EXPECT_EQ(msgBox(QStringLiteral("b"), mb::AbortRetryIgnore, QStringLiteral("t")), mb::Abort);
    EXPECT_EQ(msgBox(QStringLiteral("c"), mb::YesNo, QStringLiteral("t")), mb::Yes);
    EXPECT_EQ(msgBox(QStringLiteral("d"), mb::OkOnly, QStringLiteral("t")), mb::Ok);
    ASSERT_EQ(boxes.shown.size(), 4u);
    EXPECT_EQ(boxes.shown[0].style, mb::AbortRetryIgnore | mb::Exclamation);
    EXPECT_EQ(boxes.shown[1].text, QStringLiteral("b"));
}

// Custom colours go into the dialog's shared slots before it opens and are read back after it
// closes. The chosen colour comes back as 0x00BBGGRR, so 0x11, 0x22, 0x33 gives 0x332211.
TEST(ColorDialog, ChoosesAndKeepsCustomColours) {
    CustomColors custom{};
    custom[3] = 0x00FF00;
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QColorDialog*>(QApplication::activeModalWidget())) {
            EXPECT_EQ(QColorDialog::customColor(3), QColor(0, 255, 0));
            QColorDialog::setCustomColor(5, QColor(1, 2, 3));
            d->setCurrentColor(QColor(0x11, 0x22, 0x33));
            d->accept();
        }
    });
    const auto chosen = colorDialogs().choose(nullptr, 0x0000FF, true, custom);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, 0x332211u);
    EXPECT_EQ(custom[5], 0x030201u);
    // A rejected dialog yields an empty optional.
    QTimer::singleShot(0, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    EXPECT_FALSE(colorDialogs().choose(nullptr, 0, true, custom).has_value());
}

// Answers are given in order, and a third call past the list also gives no colour. customAfter is
// copied into the caller's array, and asked records each request's initial colour and fullOpen
// flag.
TEST(ColorDialog, FakeAnswersInTurn) {
    FakeColorDialogs dialogs;
    dialogs.answers = {0x123456u, std::nullopt};
    dialogs.customAfter = CustomColors{1, 2, 3};
    CustomColors custom{};
    EXPECT_EQ(colorDialogs().choose(nullptr, 0xFF, true, custom), std::optional<uint32_t>(0x123456u));
    EXPECT_EQ(custom[2], 3u);
    EXPECT_FALSE(colorDialogs().choose(nullptr, 0xFF, false, custom).has_value());
    EXPECT_FALSE(colorDialogs().choose(nullptr, 0xFF, false, custom).has_value());
    ASSERT_EQ(dialogs.asked.size(), 3u);
    EXPECT_EQ(dialogs.asked[0].initial, 0xFFu);
    EXPECT_TRUE(dialogs.asked[0].fullOpen);
}

// The fake counts beep calls instead of sounding them.
TEST(Beep, FakeCounts) {
    FakeBeeper beeps;
    beep();
    beep();
    EXPECT_EQ(beeps.beeps, 2);
}

// WaitCursor shows the hourglass through an application override cursor and removes it when it
// leaves scope. Setting the hourglass twice and then Default also leaves no override behind.
TEST(Pointer, HourglassWhileBusy) {
    EXPECT_EQ(screenPointer(), ScreenPointer::Default);
    {
        WaitCursor busy;
        EXPECT_EQ(screenPointer(), ScreenPointer::Hourglass);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(screenPointer(), ScreenPointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    setScreenPointer(ScreenPointer::Hourglass);
    setScreenPointer(ScreenPointer::Hourglass);
    setScreenPointer(ScreenPointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// The system's pointer numbers and the shape each shows over the whole program.
TEST(Pointer, EachBusyPointerShowsItsOwnShape) {
    // Each case holds a pointer number, as the system numbers it, and the Qt shape expected for
    // it.
    struct Case {
        const char* what;
        int number;
        Qt::CursorShape shape;
    } cases[] = {
        {"hourglass", 11, Qt::WaitCursor},
        {"arrow with hourglass", 13, Qt::BusyCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            WaitCursor busy{ScreenPointer(c.number)};
            EXPECT_EQ(int(screenPointer()), c.number);
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), c.shape);
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    // One busy pointer replaces the other; the default takes the last one away.
    setScreenPointer(ScreenPointer(11));
    // The second busy pointer replaces the first instead of stacking on it, so one Default clears
    // the override.
    setScreenPointer(ScreenPointer(13));
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BusyCursor);
    setScreenPointer(ScreenPointer::Default);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Letters, digits and keys such as Escape map to fixed numbers. Ctrl+C still gives 67 and Shift+!
// gives 49, because the modifier is ignored, while 5 on the keypad differs from 5 in the main row.
// Qt::Key_unknown gives 0.
TEST(KeyCodes, AsTheSystemNumbersThem) {
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_C, Qt::ControlModifier, 67},
        {Qt::Key_I, Qt::NoModifier, 73},
        {Qt::Key_Left, {}, 37},
        {Qt::Key_Down, {}, 40},
        {Qt::Key_5, {}, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_F1, {}, 112},
        {Qt::Key_Shift, {}, 16},
        {Qt::Key_Exclam, Qt::ShiftModifier, 49},
        {Qt::Key_Escape, {}, 27},
        {Qt::Key_unknown, {}, 0},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods);
        EXPECT_EQ(keyCode(&e), c.code) << c.key;
    }
    // Modifier and button sets combine into one number, so Shift with Alt and Left with Middle
    // each give 5.
    EXPECT_EQ(shiftCode(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(buttonsCode(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(buttonCode(Qt::RightButton), 2);
}

namespace {
// A transparent square with an opaque diagonal from (1,1) to (size−2,size−2), so pixel (0,0) tests
// transparency and (3,3) tests opacity.
QImage square(int size, QColor c) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int i = 1; i < size - 1; ++i) img.setPixelColor(i, i, c);
    return img;
}
} // namespace

// One file holds both images in the order written, each keeping its alpha. Rewriting replaces the
// file, and an empty list, a 300-pixel image or a missing folder all fail with false.
TEST(IconFiles, HoldSeveralImagesWithTheirTransparency) {
    const QString path = testenv::freshDir() + QStringLiteral("/Ormicon.ico");
    ASSERT_TRUE(writeIcoFile(path, {square(32, Qt::red), square(16, Qt::blue)}));
    QImageReader reader(path, "ico");
    EXPECT_EQ(reader.imageCount(), 2);
    QList<QSize> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        reader.jumpToImage(i);
        const QImage img = reader.read();
        sizes << img.size();
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0);
        EXPECT_EQ(img.pixelColor(3, 3).alpha(), 255);
    }
    EXPECT_EQ(sizes, (QList<QSize>{QSize(32, 32), QSize(16, 16)}));
    // Writing again replaces the file.
    ASSERT_TRUE(writeIcoFile(path, {square(16, Qt::green)}));
    EXPECT_EQ(QImageReader(path, "ico").imageCount(), 1);
    EXPECT_FALSE(writeIcoFile(path, {}));
    EXPECT_FALSE(writeIcoFile(path, {square(300, Qt::red)}));
    EXPECT_FALSE(writeIcoFile(testenv::freshDir() + QStringLiteral("/no/such/folder/x.ico"), {square(16, Qt::red)}));
}

// Resources sit under root/<library>/<kind>/<number>. An icon is a folder of images, here coming
// back 16 before 32. A cursor's HotSpot text "7,9" sets its hot spot, and a missing cursor falls
// back to the arrow.
TEST(Resources, ByNumber) {
    const QString root = testenv::freshDir();
    QDir(root).mkpath(QStringLiteral("Ormlet/icon/101"));
    QDir(root).mkpath(QStringLiteral("Ormlet/cursor"));
    QDir(root).mkpath(QStringLiteral("Ormlet/bitmap"));
    square(16, Qt::red).save(root + QStringLiteral("/Ormlet/icon/101/a16.png"));
    square(32, Qt::red).save(root + QStringLiteral("/Ormlet/icon/101/b32.png"));
    QImage cursor = square(32, Qt::black);
    cursor.setText(QStringLiteral("HotSpot"), QStringLiteral("7,9"));
    cursor.save(root + QStringLiteral("/Ormlet/cursor/105.png"));
    square(8, Qt::blue).save(root + QStringLiteral("/Ormlet/bitmap/3.png"));
    setResourceRoot(root);

    const QList<QImage> icon = iconImages(QStringLiteral("Ormlet"), 101);
    ASSERT_EQ(icon.size(), 2);
    EXPECT_EQ(icon[0].size(), QSize(16, 16));
    EXPECT_EQ(icon[1].size(), QSize(32, 32));
    EXPECT_FALSE(resourceIcon(QStringLiteral("Ormlet"), 101).isNull());
    EXPECT_TRUE(iconImages(QStringLiteral("Ormlet"), 102).isEmpty());
    EXPECT_TRUE(hasResourceCursor(QStringLiteral("Ormlet"), 105));
    EXPECT_EQ(resourceCursor(QStringLiteral("Ormlet"), 105).hotSpot(), QPoint(7, 9));
    EXPECT_FALSE(hasResourceCursor(QStringLiteral("Ormlet"), 101));
    EXPECT_EQ(resourceCursor(QStringLiteral("Ormlet"), 101).shape(), Qt::ArrowCursor);
    EXPECT_EQ(resourceBitmap(QStringLiteral("Ormlet"), 3).size(), QSize(8, 8));
    EXPECT_TRUE(resourceBitmap(QStringLiteral("Other"), 3).isNull());
    EXPECT_EQ(resourceImage(QStringLiteral("Ormlet"), QStringLiteral("bitmap/3")).size(), QSize(8, 8));
    // A name that climbs out of the library with ".." gives a null image.
    EXPECT_TRUE(resourceImage(QStringLiteral("Ormlet"), QStringLiteral("../Ormlet/bitmap/3")).isNull());
    // An empty root goes back to the built-in ":/res".
    setResourceRoot(QString());
    EXPECT_EQ(resourceRoot(), QStringLiteral(":/res"));
}
