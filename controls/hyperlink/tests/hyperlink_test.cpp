/*
 * Tests the HyperLink control in process. The Link fixture places a link on a form at a fixed
 * resolution with a simple site, replaces the opener, clipboard, message boxes and modal loop with
 * fakes, and records every raised event with its arguments. Parameterised suites check the events,
 * launches and clipboard writes that each button and flag combination produces, and the error text
 * that each opening failure reports. Further cases cover the mail fill-out form, hot tracking,
 * pressing, dragging, disabled and hidden states, sizing and caption centring, and persistence
 * through a property bag.
 */
#include <Hoverel/HyperLinkControl.h>

#include <plat/shell/fakes.h>
#include <plat/ui/fakes.h>
#include <plat/ui/input.h>
#include <plat/ui/picture.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/units.h>

#include "test_env.h"
#include "test_fonts.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleHints>
#include <QTest>
#include <gtest/gtest.h>

using namespace Hoverel;
using plat::kFalse;
using plat::kTrue;
using plat::ObjectRef;
using plat::Variant;
using plat::VBool;
namespace ui = plat::ui;

namespace {

struct Raised {
    QString event;
    std::vector<Variant> args;
};

// A placed, shown link under a fixed resolution, with every service it calls replaced.
class Link : public ::testing::Test {
protected:
    void SetUp() override {
        // At 96 pixels per inch one pixel is 1440/96 = 15 twips, so a 32-pixel picture is 480
        // twips; later size checks rely on this.
        ui::setPixelsPerInch(96);
        form.resize(400, 200);
        site.font = QFont(testfonts::sans, 10);
        site.backColor = 0x00FFEE;
        link = std::make_shared<HyperLink>();
        link->surface()->setParent(&form);
        link->surface()->move(20, 20);
        link->setSite(&site);
        link->initNew();
        link->setLinkCaption(QStringLiteral("Home"));
        // Cleared after initNew and the caption, so each case sees only the property changes it
        // makes.
        site.changed.clear();
        // The sink is connected last, so nothing raised during setup is recorded.
        sink = std::make_shared<plat::com::EventSink>();
        sink->onAny([this](const QString& event, std::vector<Variant>& args) { raised.push_back({event, args}); });
        plat::com::connectEvents(link, sink);
    }
    void TearDown() override {
        // Restores the global drag distance, which the drag case changes, so later cases start
        // from the default.
        QApplication::styleHints()->setStartDragDistance(defaultDrag);
        ui::setPixelsPerInch(0);
    }

    QStringList events() const {
        QStringList names;
        for (const Raised& r : raised) names << r.event;
        return names;
    }
    // Event names except the listed ones, for cases where the number of mouse events may vary.
    QStringList eventsBut(const QStringList& left) const {
        QStringList names;
        for (const Raised& r : raised)
            if (!left.contains(r.event)) names << r.event;
        return names;
    }
    void run(int16_t button) { link->RunOpenLink(button); }
    // The pointer goes to the form's far corner, away from the link's surface at (20, 20), so the
    // link starts not hot; events raised while showing are dropped.
    void show() {
        form.show();
        QTest::mouseMove(&form, QPoint(399, 199));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        settle();
        raised.clear();
    }
    // Delivers what is queued (the control's own injected presses and releases).
    static void settle() {
        // Repeated because delivering one batch can queue more, such as the control's injected
        // press and release.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    QWidget* surface() const { return link->surface(); }
    void moveTo(QPoint p) {
        QTest::mouseMove(surface(), p);
        settle();
    }
    // A move while the real button is held: the pressed surface has the mouse wherever it goes.
    void dragTo(QPoint p) {
        // Sent directly with the left button in the held buttons rather than through QTest, so the
        // surface sees a move during a press even at points outside it.
        QMouseEvent move(QEvent::MouseMove, QPointF(p), QPointF(surface()->mapToGlobal(p)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(surface(), &move);
        settle();
    }

    const int defaultDrag = QApplication::styleHints()->startDragDistance();
    QWidget form;
    ui::SimpleSite site;
    plat::FakeOpener opener;
    ui::FakeClipboard clipboard;
    ui::FakeMessageBoxes boxes;
    ui::FakeModalLoop modal;
    std::shared_ptr<HyperLink> link;
    std::shared_ptr<plat::com::EventSink> sink;
    std::vector<Raised> raised;
};

// Activation --------------------------------------------------------------------------------------

struct ActivationCase {
    const char* what;
    VBool internal;
    VBool copy;
    int16_t button;
    QStringList events;
    QStringList launched;
    QString clipboard; // null: untouched
};

// Each ActivationCase runs once on a fresh fixture, named by its what field.
class Activation : public Link, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(Activation, RaisesItsEventsInOrder) {
    const ActivationCase& c = GetParam();
    link->setLinkProtocolType(LP_HTTP);
    link->setLinkAddress(QStringLiteral("example.com/x"));
    link->setRunLinkInternal(c.internal);
    link->setLinkRightClickCopy(c.copy);
    run(c.button);
    EXPECT_EQ(events(), c.events);
    EXPECT_EQ(opener.launched, c.launched);
    // A null expected clipboard means the clipboard must get no call at all, not even a clear.
    if (c.clipboard.isNull()) {
        EXPECT_TRUE(clipboard.calls.isEmpty());
    } else {
        EXPECT_EQ(clipboard.text(), c.clipboard);
        ASSERT_FALSE(raised.empty());
        EXPECT_EQ(raised.back().args.at(0).toString(), "example.com/x"); // the address without its prefix
    }
}

const QStringList AroundOpen{"BeforeActivate", "AfterActivate"};
const QStringList Internal{"BeforeActivate", "RunInternal", "AfterActivate"};
const QStringList Opened{"http://example.com/x"};

INSTANTIATE_TEST_SUITE_P(
    Cases, Activation,
    ::testing::Values(ActivationCase{"left_opens", kFalse, kFalse, 1, AroundOpen, Opened, QString()},
                      ActivationCase{"left_opens_with_copy", kFalse, kTrue, 1, AroundOpen, Opened, QString()},
                      ActivationCase{"left_internal", kTrue, kFalse, 1, Internal, {}, QString()},
                      ActivationCase{"left_internal_nonzero", 1, kTrue, 1, Internal, {}, QString()},
                      ActivationCase{"right_without_copy", kFalse, kFalse, 2, {}, {}, QString()},
                      ActivationCase{"right_copies", kFalse, kTrue, 2, {"LinkCopied"}, {}, "http://example.com/x"},
                      ActivationCase{"right_copy_nonzero", kFalse, 1, 2, {"LinkCopied"}, {}, "http://example.com/x"},
                      ActivationCase{"right_internal", kTrue, kTrue, 2, {}, {}, QString()},
                      ActivationCase{"middle", kFalse, kTrue, 3, {}, {}, QString()},
                      ActivationCase{"middle_internal", kTrue, kTrue, 3, {}, {}, QString()}),
    [](const ::testing::TestParamInfo<ActivationCase>& info) { return std::string(info.param.what); });

// A clipboard that takes nothing: the link was not copied.
class RefusingClipboard : public ui::FakeClipboard {
public:
    void setText(const QString&) override { calls << QStringLiteral("text"); }
};

TEST_F(Link, CopiedOnlyWhenTheClipboardTookIt) {
    RefusingClipboard refusing;
    link->setLinkRightClickCopy(kTrue);
    run(2);
    // The control clears and then sets the text, and because no text was taken it does not raise
    // LinkCopied.
    EXPECT_EQ(refusing.calls, (QStringList{"clear", "text"}));
    EXPECT_TRUE(events().isEmpty());
}

struct FailureCase {
    const char* what;
    QString address;
    bool openerFails;
    VBool shown;
    QString error;
    // The protocol defaults to LP_NONE and a started opener to a handed-on exit, so most cases set
    // only the address, the opener's failure and the display flag.
    int32_t protocol = LP_NONE;
    int32_t openerExit = plat::openerexit::HandedOn; // what a started opener ends with
};

class OpenFailure : public Link, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OpenFailure, ReportsTheShellsTextAndShowsItOnlyWhenAsked) {
    const FailureCase& c = GetParam();
    // The {dir} placeholder in each address becomes a fresh directory that holds an
    // owner-executable file named tool.
    const QString dir = testenv::freshDir(QStringLiteral("link"));
    QFile program(dir + QStringLiteral("/tool"));
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    opener.succeed = !c.openerFails;
    opener.exitStatus = c.openerExit;
    QString address = c.address;
    link->setLinkAddress(address.replace(QStringLiteral("{dir}"), dir));
    link->setLinkErrorsShown(c.shown);
    link->setLinkProtocolType(c.protocol);
    run(1);
    // Every failure still sits between both activation events, with HyperError carrying the text.
    EXPECT_EQ(events(), (QStringList{"BeforeActivate", "HyperError", "AfterActivate"}));
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[1].args.at(0).toString(), c.error);
    // Only exactly True shows the box; with a flag of 1 the error is reported through the event
    // alone.
    if (c.shown == kTrue) {
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_EQ(boxes.shown[0].text, c.error);
        EXPECT_EQ(boxes.shown[0].title, "Open Link Error");
        EXPECT_EQ(boxes.shown[0].style, ui::mb::OkOnly | ui::mb::Exclamation);
    } else {
        EXPECT_TRUE(boxes.shown.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenFailure,
    ::testing::Values(
        FailureCase{"missing_file", "{dir}/none.txt", false, kTrue, "File not found", LP_FILE},
        FailureCase{"path_without_the_file_protocol", "{dir}/none.txt", false, kTrue, "Access denied"},
        FailureCase{"refused_program", "{dir}/tool", false, kTrue, "Access denied"},
        FailureCase{"refused_protocol", "telnet://host", false, kFalse, "Access denied"},
        FailureCase{"no_opener", "https://example.com/", true, kTrue, "No association for file extension"},
        FailureCase{"shown_needs_exactly_true", "https://example.com/", true, 1, "No association for file extension"},
        FailureCase{"opener_finds_no_method", "https://example.com/", false, kTrue, "No association for file extension",
                    LP_NONE, plat::openerexit::NoMethod},
        FailureCase{"opener_fails_otherwise", "example.com", false, kFalse, "No association for file extension",
                    LP_HTTPS, 4},
        FailureCase{"control_character", "a@example.com\nBcc: b@example.com", false, kTrue, "Access denied",
                    LP_MAILTO}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

// Fill-out form -----------------------------------------------------------------------------------

ui::FakeModalLoop::Step typeSubject(const QString& text) {
    // findChild takes the form's first single-line box, which is the subject.
    return [text](QWidget* form) { form->findChild<QLineEdit*>()->setText(text); };
}
ui::FakeModalLoop::Step typeMessage(const QString& text) {
    return [text](QWidget* form) { form->findChild<QPlainTextEdit*>()->setPlainText(text); };
}

TEST_F(Link, FillOutSendOpensTheEditedMailAndKeepsItEncoded) {
    link->setLinkAddress(QStringLiteral("me@example.org"));
    link->setLinkShowFillOut(kTrue);
    link->setLinkSubject(QStringLiteral("Hello, you."));
    QString shownSubject;
    // The first step records what the form shows before anything is typed.
    modal.scripts.push_back({[&](QWidget* f) { shownSubject = f->findChild<QLineEdit*>()->text(); },
                             typeMessage(QStringLiteral("Tom & Jerry\nsee you")), ui::FakeModalLoop::press("Send")});
    site.changed.clear();
    run(1);
    EXPECT_EQ(shownSubject, "Hello, you.");
    // Example: "Hello, you." is stored as "Hello%2C%20you%2E", with the comma, space and full stop
    // each replaced by its code; in the body "&" becomes %26 and the line break %0A.
    EXPECT_EQ(link->LinkSubject(), "Hello%2C%20you%2E");
    EXPECT_EQ(link->LinkBody(), "Tom%20%26%20Jerry%0Asee%20you");
    // Only the two edited texts are reported changed, subject first.
    EXPECT_EQ(site.changed, (QStringList{"LinkSubject", "LinkBody"}));
    // The address has no "?", so the subject joins with "?". The stored codes pass through a
    // second encoding unchanged, because "%" and hex digits are not in the table.
    EXPECT_EQ(opener.launched, QStringList{"mailto:me@example.org?subject=Hello%2C%20you%2E&body=" + link->LinkBody()});
    EXPECT_EQ(events(), AroundOpen);
    ASSERT_EQ(modal.runs.size(), 1u);
    // The form runs modally, owned by the form that holds the link.
    EXPECT_EQ(modal.runs[0].owner, &form);

    // The next fill-out shows the stored texts decoded, and a second Send encodes them once.
    modal.scripts.push_back(
        {[&](QWidget* f) { shownSubject = f->findChild<QLineEdit*>()->text(); }, ui::FakeModalLoop::press("Send")});
    run(1);
    EXPECT_EQ(shownSubject, "Hello, you.");
    EXPECT_EQ(link->LinkSubject(), "Hello%2C%20you%2E");
}

TEST_F(Link, FillOutCancelAndTheCloseBoxOpenNothing) {
    link->setLinkAddress(QStringLiteral("me@example.org"));
    link->setLinkShowFillOut(kTrue);
    link->setLinkSubject(QStringLiteral("a b"));
    // Cancel and the close box each leave the subject as it was and open nothing, yet both
    // activation events are still raised.
    modal.scripts.push_back({typeSubject("changed"), ui::FakeModalLoop::press("Cancel")});
    modal.scripts.push_back({typeSubject("changed"), ui::FakeModalLoop::close()});
    for (int i = 0; i < 2; ++i) {
        raised.clear();
        run(1);
        EXPECT_EQ(link->LinkSubject(), "a b");
        EXPECT_TRUE(opener.launched.isEmpty());
        EXPECT_EQ(events(), AroundOpen);
    }
    EXPECT_EQ(modal.runs.size(), 2u);
}

TEST_F(Link, FillOutFailureIsReportedAndCountsAsCancel) {
    link->setLinkAddress(QStringLiteral("me@example.org"));
    link->setLinkShowFillOut(kTrue);
    modal.scripts.push_back({[](QWidget*) { plat::raise(plat::err::OutOfMemory); }, ui::FakeModalLoop::press("Send")});
    run(1);
    ASSERT_EQ(boxes.shown.size(), 1u);
    // The box joins the error number, its description and the failing step with CR LF, and has no
    // title.
    EXPECT_EQ(boxes.shown[0].text, "Error: 7\r\nOut of memory\r\nShowTheFillOutForm");
    EXPECT_TRUE(boxes.shown[0].title.isNull());
    EXPECT_EQ(boxes.shown[0].style, ui::mb::OkOnly | ui::mb::Exclamation);
    EXPECT_TRUE(opener.launched.isEmpty());
    EXPECT_EQ(events(), AroundOpen);
    // The owner form must be enabled again after the failed modal run.
    EXPECT_TRUE(ui::isWindowEnabled(&form));
}

// Mouse -------------------------------------------------------------------------------------------

TEST_F(Link, EnteringAndLeavingPressAndReleaseForTheContainerOnly) {
    show();
    // Entering makes the link hot, captures the mouse and gives the container a MouseDown with
    // button 1, although nothing was pressed.
    moveTo(QPoint(5, 5));
    EXPECT_TRUE(link->isHot());
    EXPECT_FALSE(link->isPressed());
    EXPECT_EQ(link->foreColor(), link->LinkHotColor());
    EXPECT_EQ(events(), QStringList{"MouseDown"});
    EXPECT_EQ(raised[0].args.at(0).toInteger(), 1);
    EXPECT_EQ(ui::captureHolder(), surface());

    // Leaving releases the capture and raises the matching MouseUp; nothing is opened.
    QTest::mouseMove(&form, QPoint(390, 190));
    settle();
    EXPECT_FALSE(link->isHot());
    EXPECT_EQ(link->foreColor(), link->LinkNormalColor());
    EXPECT_EQ(events(), (QStringList{"MouseDown", "MouseUp"}));
    EXPECT_EQ(ui::captureHolder(), nullptr);
    EXPECT_TRUE(opener.launched.isEmpty());
}

TEST_F(Link, AClickOverTheLinkOpensItOnce) {
    link->setLinkAddress(QStringLiteral("https://example.com/"));
    show();
    moveTo(QPoint(5, 5));
    QTest::mousePress(surface(), Qt::LeftButton, {}, QPoint(5, 5));
    // While pressed over the link it draws in the activated colour.
    EXPECT_EQ(link->foreColor(), link->LinkActivatedColor());
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(opener.launched, QStringList{"https://example.com/"});
    // Entering accounts for one MouseDown and the real press for the other; the link opens once on
    // release, after a MouseUp and before Click.
    EXPECT_EQ(events(), (QStringList{"MouseDown", "MouseDown", "MouseUp", "BeforeActivate", "AfterActivate", "Click",
                                     "MouseUp"}));
    EXPECT_EQ(link->foreColor(), link->LinkNormalColor());
    EXPECT_FALSE(link->isPressed());
}

TEST_F(Link, VisitedKeepsTheActivatedColour) {
    link->setLinkAddress(QStringLiteral("https://example.com/"));
    link->setLinkActiveVisited(kTrue);
    show();
    moveTo(QPoint(5, 5));
    QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    // With LinkActiveVisited the activated colour stays after the click, even while the link is
    // hot again.
    moveTo(QPoint(6, 6));
    EXPECT_EQ(link->foreColor(), link->LinkActivatedColor());
    EXPECT_TRUE(link->isHot());
    EXPECT_EQ(opener.launched.size(), 1);
}

TEST_F(Link, PressOnReleaseOffActivatesNothing) {
    show();
    moveTo(QPoint(5, 5));
    QTest::mousePress(surface(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    // Dragged off while held, the link is no longer hot but still pressed and drawn in the normal
    // colour; a release there activates nothing and raises only mouse events.
    dragTo(surface()->mapFrom(&form, QPoint(390, 190)));
    EXPECT_FALSE(link->isHot());
    EXPECT_TRUE(link->isPressed());
    EXPECT_EQ(link->foreColor(), link->LinkNormalColor());
    QTest::mouseRelease(surface(), Qt::LeftButton, {}, surface()->mapFrom(&form, QPoint(390, 190)));
    settle();
    EXPECT_TRUE(opener.launched.isEmpty());
    EXPECT_EQ(eventsBut({"MouseDown", "MouseUp"}), QStringList());
    EXPECT_EQ(link->foreColor(), link->LinkNormalColor());
}

TEST_F(Link, DisabledDrawsGreyWhateverTheMouseDoes) {
    show();
    link->setEnabled(kFalse);
    // Disabled, it draws in the system grey-text colour, and the mouse then changes neither the
    // colour nor the events.
    EXPECT_EQ(link->foreColor(), ui::syscolor::ole(ui::syscolor::GrayText));
    moveTo(QPoint(5, 5));
    QTest::mouseClick(surface(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_EQ(link->foreColor(), int32_t(0x80000011));
    EXPECT_TRUE(events().isEmpty());
    EXPECT_TRUE(opener.launched.isEmpty());
}

TEST_F(Link, HiddenWhileHotLetsTheButtonGo) {
    show();
    moveTo(QPoint(5, 5));
    ASSERT_EQ(ui::captureHolder(), surface());
    // Hiding a hot surface must release the capture and clear both the hot and pressed states.
    surface()->hide();
    settle();
    EXPECT_EQ(ui::captureHolder(), nullptr);
    EXPECT_FALSE(link->isHot());
    EXPECT_FALSE(link->isPressed());

    // Destroyed while hot, with its injected press still queued.
    surface()->show();
    moveTo(QPoint(6, 6));
    QTest::mouseMove(surface(), QPoint(5, 5));
    // The control is destroyed with a move still queued; settling afterwards must leave no
    // capture.
    link.reset();
    settle();
    EXPECT_EQ(ui::captureHolder(), nullptr);
}

TEST_F(Link, DragStartsBeyondTheDistanceAndOffersTheBareAddressAsALink) {
    link->setLinkProtocolType(LP_HTTPS);
    link->setLinkAddress(QStringLiteral("example.com/page"));
    QApplication::styleHints()->setStartDragDistance(4); // 60 twips
    ui::FakeDragEngine engine;
    show();
    moveTo(QPoint(5, 5));
    QTest::mousePress(surface(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    // A move of exactly the start distance, 4 pixels from (5, 5), starts no drag; 5 pixels does.
    dragTo(QPoint(9, 5)); // exactly the distance
    EXPECT_EQ(engine.runs, 0);
    dragTo(QPoint(10, 5));
    ASSERT_EQ(engine.runs, 1);
    EXPECT_EQ(engine.lastAllowed, ui::effect::Link);
    EXPECT_EQ(engine.lastText, "example.com/page");
    EXPECT_FALSE(link->isDragging()); // the drag's end
    EXPECT_EQ(link->foreColor(), link->LinkNormalColor());
}

// Size and drawing --------------------------------------------------------------------------------

TEST_F(Link, APictureSetsTheSizeAndTheCaptionIsCentred) {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::white);
    ObjectRef picture = ui::Picture::fromImage(image);
    link->setPicture(picture);
    // The picture sets the surface to its pixel size: 32 pixels at 96 dpi is 480 twips each way,
    // so the caption is centred at 240 twips minus half its extent.
    EXPECT_EQ(surface()->size(), QSize(32, 32));
    EXPECT_DOUBLE_EQ(link->scaleWidth(), 480);
    EXPECT_DOUBLE_EQ(link->scaleHeight(), 480);
    const double w = link->textWidth("Home"), h = link->textHeight("Home");
    EXPECT_FLOAT_EQ(float(link->textPosition().x()), float(240 - w / 2));
    EXPECT_FLOAT_EQ(float(link->textPosition().y()), float(240 - h / 2));

    // AutoSize sizes to the caption at once; the redraw that follows brings the picture's size back.
    link->setAutoSize(kTrue);
    EXPECT_EQ(surface()->size(), QSize(32, 32));
    ObjectRef none;
    link->setPicture(none);
    // Without a picture, AutoSize fits the caption to within one pixel (15 twips) and the caption
    // starts at the corner.
    EXPECT_NEAR(link->scaleWidth(), w, 15);
    EXPECT_NEAR(link->scaleHeight(), h, 15);
    EXPECT_EQ(link->textPosition(), QPointF(0, 0));
}

TEST_F(Link, WithoutAutoSizeTheCaptionIsCentredInTheSizeItHas) {
    surface()->resize(200, 40);
    link->setLinkCaption(QStringLiteral("Centre"));
    EXPECT_EQ(surface()->size(), QSize(200, 40));
    // 200 pixels is 3000 twips, so the caption's left edge is 1500 minus half its width.
    EXPECT_FLOAT_EQ(float(link->textPosition().x()), float(1500 - link->textWidth("Centre") / 2));
    // Printed in the normal colour, and kept: the surface shows ink.
    const QImage shown = link->image();
    bool ink = false;
    for (int x = 0; x < shown.width() && !ink; ++x)
        for (int y = 0; y < shown.height() && !ink; ++y) ink = shown.pixelColor(x, y) == ui::toQColor(0x800000);
    EXPECT_TRUE(ink);
}

// Persistence -------------------------------------------------------------------------------------

TEST_F(Link, NewControlTakesTheContainersColourFontAndTheHand) {
    // The ambient colour and font come from the site set up in SetUp.
    EXPECT_EQ(link->BackColor(), 0x00FFEE);
    EXPECT_EQ(ui::asFontObject(link->Font())->font().family(), testfonts::sans);
    EXPECT_EQ(link->LinkProtocolType(), LP_NONE);
    EXPECT_EQ(link->LinkAddress(), "http://");
    EXPECT_EQ(link->LinkOpenStyle(), 1);
    const ui::PictureRef hand = ui::pictureFrom(Variant(link->MouseIcon()));
    ASSERT_TRUE(hand);
    EXPECT_EQ(hand->pixelSize(), QSize(32, 32));
    // The default mouse icon is a 32-pixel hand with hot spot (13, 11), and it is also the
    // surface's cursor.
    EXPECT_EQ(hand->hotSpot(), QPoint(13, 11));
    EXPECT_EQ(surface()->cursor().hotSpot(), QPoint(13, 11));
    EXPECT_EQ(surface()->size(), QSize(209, 20));
}

TEST_F(Link, AnEmptyBagGivesTheDefaults) {
    HyperLink loaded;
    loaded.setSite(&site);
    loaded.load(ui::PropertyBag());
    EXPECT_EQ(loaded.BackColor(), int32_t(0x8000000F));
    EXPECT_EQ(loaded.MaskColor(), 0xFFFFFF);
    EXPECT_EQ(loaded.LinkActivatedColor(), 0xFF);
    EXPECT_EQ(loaded.LinkHotColor(), 0xFF0000);
    EXPECT_EQ(loaded.LinkNormalColor(), 0x800000);
    EXPECT_EQ(loaded.LinkAddress(), "http://");
    EXPECT_EQ(loaded.LinkProtocolType(), LP_NONE);
    EXPECT_EQ(loaded.Enabled(), kTrue);
    EXPECT_EQ(loaded.BackStyle(), Opaque);
    // Unlike initNew, loading an empty bag gives no hand icon.
    EXPECT_FALSE(loaded.MouseIcon());
    EXPECT_FALSE(loaded.Picture());
}

TEST_F(Link, EveryPropertyRoundTripsThroughTheBag) {
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::black);
    ObjectRef picture = ui::Picture::fromImage(image), mask = ui::Picture::fromImage(image);
    ObjectRef icon = ui::Picture::fromCursor(image, QPoint(1, 2));
    ObjectRef font = ui::FontObject::create(QFont(testfonts::serif, 12));
    link->setLinkActivatedColor(1);
    link->setLinkActiveVisited(kTrue);
    link->setLinkHotColor(2);
    link->setLinkNormalColor(3);
    link->setBackColor(4);
    link->setLinkOpenStyle(3);
    link->setLinkAddress("a@b.org");
    link->setRunLinkInternal(kTrue);
    link->setLinkRightClickCopy(kTrue);
    link->setLinkCaption("Mail");
    link->setAutoSize(kTrue);
    link->setMouseIcon(icon);
    link->setEnabled(kFalse);
    link->setFont(font);
    link->setLinkProtocolType(LP_MAILTO);
    link->setLinkErrorsShown(kTrue);
    link->setLinkShowFillOut(kTrue);
    link->setLinkSubject("S");
    link->setLinkBody("B");
    link->setMaskColor(5);
    link->setMaskPicture(mask);
    link->setPicture(picture);
    link->setBackStyle(Transparent);
    // Each of the 23 setters reports one change, and saving writes one name per property.
    EXPECT_EQ(site.changed.size(), 23);

    ui::PropertyBag bag;
    link->save(bag);
    EXPECT_EQ(bag.names().size(), 23);
    HyperLink loaded;
    loaded.setSite(&site);
    loaded.load(bag);
    EXPECT_EQ(loaded.LinkActivatedColor(), 1);
    EXPECT_EQ(loaded.LinkActiveVisited(), kTrue);
    EXPECT_EQ(loaded.LinkHotColor(), 2);
    EXPECT_EQ(loaded.LinkNormalColor(), 3);
    EXPECT_EQ(loaded.BackColor(), 4);
    EXPECT_EQ(loaded.LinkOpenStyle(), 3);
    EXPECT_EQ(loaded.LinkAddress(), "a@b.org");
    EXPECT_EQ(loaded.RunLinkInternal(), kTrue);
    EXPECT_EQ(loaded.LinkRightClickCopy(), kTrue);
    EXPECT_EQ(loaded.LinkCaption(), "Mail");
    EXPECT_EQ(loaded.AutoSize(), kTrue);
    EXPECT_EQ(loaded.MouseIcon(), icon);
    EXPECT_EQ(loaded.Enabled(), kFalse);
    EXPECT_EQ(loaded.Font(), font);
    EXPECT_EQ(loaded.LinkProtocolType(), LP_MAILTO);
    EXPECT_EQ(loaded.LinkErrorsShown(), kTrue);
    EXPECT_EQ(loaded.LinkShowFillOut(), kTrue);
    EXPECT_EQ(loaded.LinkSubject(), "S");
    EXPECT_EQ(loaded.LinkBody(), "B");
    EXPECT_EQ(loaded.MaskColor(), 5);
    EXPECT_EQ(loaded.MaskPicture(), mask);
    EXPECT_EQ(loaded.Picture(), picture);
    EXPECT_EQ(loaded.BackStyle(), Transparent);
    // The loaded picture's size, 16 by 8 pixels, becomes the surface size.
    EXPECT_EQ(loaded.surface()->size(), QSize(16, 8));
}

TEST_F(Link, BackStyleBeyondSixteenBitsOverflows) {
    // 70000 and -40000 lie outside the 16-bit range of -32768 to 32767, so each must raise
    // Overflow, keep the style Opaque and report no change.
    for (int32_t bad : {70000, -40000}) {
        try {
            link->setBackStyle(bad);
            ADD_FAILURE() << bad;
        } catch (const plat::AutoError& e) {
            EXPECT_EQ(e.number(), plat::err::Overflow);
        }
    }
    EXPECT_EQ(link->BackStyle(), Opaque);
    EXPECT_TRUE(site.changed.isEmpty());
}

} // namespace
