/*
 * Tests ErrInput at run time on a small form holding one text box. The tests cover the name and
 * file key filters, the paste check and the file-name check. They also cover how a message shows
 * through icon, label and tooltip, the sounds played through a fake player, and the flashing run
 * driven by fake timers. The rest covers layout in either reading direction and persistence
 * through property bags. SetUp initializes the control as a new instance and then clears the
 * site's change list. An event sink records the name of every event the control raises, so each
 * test can compare events and sounds after each step.
 */
#include <Vintrel/ErrInput.h>

#include <plat/fonts/fonts.h>
#include <plat/sound/aliases.h>
#include <plat/sound/fakes.h>
#include <plat/ui/fakes.h>
#include <plat/ui/font_object.h>
#include <plat/ui/form_controls.h>
#include <plat/ui/label.h>
#include <plat/ui/picture.h>
#include <plat/ui/property_bag.h>
#include <plat/ui/textbox.h>
#include <plat/ui/timer.h>
#include <plat/ui/units.h>

#include "test_fonts.h"
#include <QLabel>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace Vintrel;
using plat::kFalse;
using plat::kTrue;
using plat::Variant;
using plat::VBool;

namespace {

// The flash period in milliseconds that one tick advances the fake timers by; it equals the
// IconRateOfFlash a new instance has.
constexpr int Rate = 500;

class Control : public ::testing::Test {
protected:
    void SetUp() override {
        // At 96 pixels an inch, one pixel is 15 twips, so padding of 150 is 10 pixels and a height
        // of 240 twips is 16 pixels. TearDown sets it back to 0.
        plat::ui::setPixelsPerInch(96);
        form.resize(600, 400);
        txtName = new plat::ui::TextBox(&form);
        controls.add(QStringLiteral("txtName"), txtName, QStringLiteral("TextBox"));
        site.controls = &controls;
        err = std::make_shared<ErrInput>();
        err->surface()->setParent(&form);
        err->setSite(&site);
        // initNew gives the new-instance defaults, which differ from those an empty bag gives. The
        // change list is cleared afterwards, so the tests see only their own changes.
        err->initNew();
        site.changed.clear();
        sink = std::make_shared<plat::com::EventSink>();
        // The sink keeps only event names, so the tests count and order events but never see their
        // arguments.
        sink->onAny([this](const QString& event, std::vector<Variant>&) { events << event; });
        plat::com::connectEvents(err, sink);
    }
    void TearDown() override { plat::ui::setPixelsPerInch(0); }

    QStringList sounds() const {
        QStringList played;
        // Only playAlias calls count as sounds, each listed by the alias it played.
        for (const auto& call : sound.callsOf(QStringLiteral("playAlias"))) played << call.text;
        return played;
    }
    void show(const QString& text) {
        QString t = text;
        err->ShowThisErrInfo(t);
    }
    int16_t nameKey(int16_t key, int32_t set) { return err->IsAsciiNameOkToGo(key, set); }
    bool paste(const QString& text, int32_t set) {
        QString t = text;
        return plat::isTrue(err->PastedInvalidChar(t, set));
    }
    // One tick is one flash period, so n ticks run n flashes.
    void tick(int n = 1) { timers.advance(qint64(Rate) * n); }
    bool iconShown() const { return !err->icon()->isHidden(); }
    bool labelShown() const { return !err->label()->isHidden(); }

    QWidget form;
    plat::ui::TextBox* txtName = nullptr;
    plat::ui::FormControls controls;
    plat::ui::SimpleSite site;
    plat::sound::FakeSound sound;
    plat::ui::FakeTimers timers;
    std::shared_ptr<ErrInput> err;
    std::shared_ptr<plat::com::EventSink> sink;
    QStringList events;
};

} // namespace

// Key filters ---------------------------------------------------------------------------------------

TEST_F(Control, NameKeyFilterTable) {
    // Sets 0 to 9 are the character sets; set 9 uses the custom table. Under the default flags, 0
    // to 7, 11, 12 and 14 to 31 are invalid, so 7, 11 and 31 are refused while 9, 10, 13 and 32
    // pass. Backspace (8) passes in every set. Sets 10 and -1, outside 0 to 9, pass any code, even
    // 0. Code 300 passes sets 0, 4 and 8.
    const struct {
        int32_t set;
        int16_t code;
        int16_t result;
    } cases[] = {
        {0, 8, 8},     {1, 8, 8},     {2, 8, 8},     {3, 8, 8},   {4, 8, 8},     {5, 8, 8},    {6, 8, 8},
        {7, 8, 8},     {8, 8, 8},     {9, 8, 8},     {6, 46, 46}, {0, 46, 0},    {1, 31, 31},  {2, 31, 0},
        {1, 30, 0},    {2, 92, 92},   {3, 58, 0},    {2, 58, 58}, {10, 0, 0},    {10, 42, 42}, {-1, 42, 42},
        {0, 300, 300}, {4, 300, 300}, {8, 300, 300}, {9, 0, 0},   {9, 7, 0},     {9, 9, 9},    {9, 10, 10},
        {9, 11, 0},    {9, 13, 13},   {9, 31, 0},    {9, 32, 32}, {9, 255, 255}, {5, 97, 97},  {7, 65, 0},
        {8, 97, 0},    {4, 97, 0},    {2, 124, 0},   {3, 46, 46}, {1, 127, 127},
    };
    // Each case runs twice, with the sound on and off, so the sound count alone tells whether the
    // key was refused.
    for (VBool beep : {kTrue, kFalse}) {
        err->setBeepOnInvalid(beep);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "set " << c.set << " code " << c.code);
            sound.calls.clear();
            int16_t key = c.code;
            int32_t set = c.set;
            EXPECT_EQ(err->IsAsciiNameOkToGo(key, set), c.result);
            // The filter must leave the key and set it was given as they were.
            EXPECT_EQ(key, c.code);
            EXPECT_EQ(set, c.set);
            // A refusal is a zero result from a set within 0 to 9. Code 0 in set 10 also gives
            // zero, but it passes, so it plays no sound.
            const bool rejected = c.result == 0 && !(c.set < 0 || c.set > 9);
            EXPECT_EQ(sounds().size(), rejected && beep ? 1 : 0);
        }
    }
    EXPECT_FALSE(iconShown()) << "a key filter shows nothing";
}

TEST_F(Control, FileKeyFilterSoundsOnlyForRefusedKeys) {
    int16_t key = 255, checkTo = 0;
    VBool upper = kTrue, underscore = kTrue, period = kFalse;
    // With upper-casing and space to underscore on and periods off, 255 upper-cases to 376 and
    // passes without a sound.
    EXPECT_EQ(err->IsAsciiFileOkToGo(key, checkTo, upper, underscore, period), 376);
    EXPECT_EQ(key, 255);
    EXPECT_TRUE(sounds().isEmpty());
    key = 42;
    // 42 is refused, and the refusal plays the default alias once.
    EXPECT_EQ(err->IsAsciiFileOkToGo(key, checkTo, upper, underscore, period), 0);
    EXPECT_EQ(sounds(), QStringList{".Default"});
    key = 300;
    // 300 cannot be upper-cased, so it gives 0 without counting as a refusal, and the sound count
    // stays at one.
    EXPECT_EQ(err->IsAsciiFileOkToGo(key, checkTo, upper, underscore, period), 0);
    EXPECT_EQ(sounds().size(), 1) << "a key that cannot be upper-cased is swallowed silently";
}

// Paste and name checks -----------------------------------------------------------------------------

TEST_F(Control, PasteShowsTheDistinctRejectedCharacters) {
    // With numbers only, each rejected character is listed once, in the order first met, so a1b2a
    // gives ab. A second paste replaces the caption. An empty paste returns false and hides both
    // icon and label.
    EXPECT_TRUE(paste(QStringLiteral("a1b2a"), eiNumbersOnly));
    EXPECT_EQ(err->Caption(), "ab");
    EXPECT_TRUE(iconShown());
    EXPECT_TRUE(labelShown());
    EXPECT_TRUE(paste(QStringLiteral("#$#"), eiNumbersOnly));
    EXPECT_EQ(err->Caption(), "#$");
    EXPECT_FALSE(paste(QString(), eiNumbersOnly));
    EXPECT_EQ(err->Caption(), "");
    EXPECT_FALSE(iconShown());
    EXPECT_FALSE(labelShown());

    // Flags set at run time apply at once: 128 (the euro sign's code) made invalid.
    QString flags = err->GetCustomAsciiCodes();
    flags[128] = u'1';
    err->setSetCustomAsciiCodes(flags);
    // Any full 256-character text set this way marks the property Custom.
    EXPECT_EQ(err->SetCustomAsciiCodes(), "(Custom)");
    // The flag table maps code 128 to the euro sign's UTF-16 code, which is what the pasted text
    // holds, so the euro is rejected while both digits pass.
    EXPECT_TRUE(paste(QStringLiteral("1\u20AC2"), eiCustomCodedAsciiSet));
    EXPECT_EQ(err->Caption(), QStringLiteral("\u20AC"));

    // Every character of a long text is checked.
    QString longText(40000, u'1');
    longText[39990] = u'#';
    EXPECT_TRUE(paste(longText, eiNumbersOnly));
    EXPECT_EQ(err->Caption(), "#");
}

// A paste plays the error sound once, when its message shows, however many characters it rejects.
TEST_F(Control, APastePlaysTheErrorSoundOnce) {
    const struct {
        const char* what;
        QString text;
        VBool beep;
        QString message;
        qsizetype sounds;
    } cases[] = {
        {"three rejected characters", QStringLiteral("a1b2a"), kTrue, QStringLiteral("ab"), 1},
        {"a hundred thousand rejected characters", QString(100000, u'x'), kTrue, QStringLiteral("x"), 1},
        {"nothing rejected", QStringLiteral("123"), kTrue, QString(), 0},
        {"rejected, with the sound off", QStringLiteral("a1b2a"), kFalse, QStringLiteral("ab"), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        err->setBeepOnInvalid(c.beep);
        sound.calls.clear();
        // The paste returns true exactly when it leaves a message to show.
        EXPECT_EQ(paste(c.text, eiNumbersOnly), !c.message.isEmpty());
        EXPECT_EQ(err->Caption(), c.message);
        EXPECT_EQ(sounds().size(), c.sounds);
    }
}

TEST_F(Control, CustomCodesTakeOnlyFullTexts) {
    EXPECT_EQ(err->SetCustomAsciiCodes(), "(Default)");
    // A text shorter than 256 characters is ignored: the property stays Default and no change is
    // reported.
    err->setSetCustomAsciiCodes(QStringLiteral("111"));
    EXPECT_EQ(err->SetCustomAsciiCodes(), "(Default)");
    EXPECT_TRUE(site.changed.isEmpty());
    // A full text of 256 zeros is taken and reported under GetCustomAsciiCodes.
    err->setSetCustomAsciiCodes(QString(256, u'0'));
    EXPECT_EQ(site.changed, QStringList{"GetCustomAsciiCodes"});
    EXPECT_EQ(nameKey(0, eiCustomCodedAsciiSet), 0) << "code 0 stays invalid";
    // Code 7, invalid under the default flags, passes now that its flag is 0.
    EXPECT_EQ(nameKey(7, eiCustomCodedAsciiSet), 7);
}

TEST_F(Control, NameCheckShowsWhatIsWrong) {
    VBool period = kFalse, space = kFalse;
    // Periods and spaces are both off, so report.txt fails; the message names the part to remove
    // and is also kept as validationMessage.
    EXPECT_EQ(err->ValidateNameForFile(QStringLiteral("report.txt"), period, space), kFalse);
    EXPECT_EQ(err->Caption(), "File name only:    report    (REMOVE->  .txt )");
    EXPECT_EQ(err->validationMessage(), err->Caption());
    EXPECT_EQ(sounds().size(), 1);
    period = kTrue;
    // With periods allowed, con.txt fails on its device name instead.
    EXPECT_EQ(err->ValidateNameForFile(QStringLiteral("con.txt"), period, space), kFalse);
    EXPECT_EQ(err->Caption(), "Invalid use device name(s):    CON");
    EXPECT_EQ(err->ValidateNameForFile(QStringLiteral("fine.txt"), period, space), kTrue);
    EXPECT_EQ(err->Caption(), "Invalid use device name(s):    CON") << "a good name leaves the display";
    // An empty name returns false with no message and no sound, so the count stays at the two
    // sounds of the earlier failures.
    EXPECT_EQ(err->ValidateNameForFile(QString(), period, space), kFalse);
    EXPECT_EQ(sounds().size(), 2);
}

// Showing, tooltips, sound --------------------------------------------------------------------------

TEST_F(Control, ShowUsesTheValidationMessageWhenGivenNoText) {
    EXPECT_FALSE(iconShown()) << "a new control at run time shows nothing";
    // The paste stores its message as validationMessage. Showing an explicit text changes only the
    // caption, while showing an empty text falls back to the stored message.
    paste(QStringLiteral("x"), eiNumbersOnly);
    show(QStringLiteral("Typed wrong"));
    EXPECT_EQ(err->Caption(), "Typed wrong");
    EXPECT_EQ(err->validationMessage(), "x");
    show(QString());
    EXPECT_EQ(err->Caption(), "x");
    // ClearErrInfo empties the stored message too, so a later empty show has nothing to show and
    // the icon stays hidden.
    err->ClearErrInfo();
    EXPECT_EQ(err->validationMessage(), "");
    show(QString());
    EXPECT_FALSE(iconShown());
}

TEST_F(Control, TooltipsFollowShowLabel) {
    // The tooltip reaches the icon as soon as it is set, before any message shows.
    err->setErrToolTip(QStringLiteral("Hint"));
    EXPECT_EQ(err->icon()->toolTip(), "Hint") << "at once";
    show(QStringLiteral("Bad"));
    EXPECT_EQ(err->label()->toolTip(), "Hint");
    EXPECT_EQ(err->icon()->toolTip(), "Hint");
    // With the label hidden, the icon's tooltip carries the shown text, and the label keeps the
    // tooltip that was set.
    err->setShowLabel(kFalse);
    show(QStringLiteral("Worse"));
    EXPECT_FALSE(labelShown());
    EXPECT_TRUE(iconShown());
    EXPECT_EQ(err->icon()->toolTip(), "Worse");
    EXPECT_EQ(err->label()->toolTip(), "Hint");
}

TEST_F(Control, BeepTypeSoundChoosesTheAlias) {
    // Types 1 to 5 each play one alias that the platform sound theme maps to an event; types 0 and
    // 6 play nothing.
    const char* expected[] = {nullptr,      ".Default",       "SystemAsterisk", "SystemExclamation",
                              "SystemHand", "SystemQuestion", nullptr};
    for (int32_t type = 0; type <= 6; ++type) {
        SCOPED_TRACE(type);
        sound.calls.clear();
        err->setBeepTypeSound(type);
        show(QStringLiteral("Bad"));
        if (expected[type]) {
            EXPECT_EQ(sounds(), QStringList{expected[type]});
            EXPECT_FALSE(plat::sound::themeEventOf(QLatin1String(expected[type])).isNull());
        } else {
            EXPECT_TRUE(sounds().isEmpty());
        }
    }
    err->setBeepTypeSound(eiSystemHand);
    // With BeepOnInvalid off, a show plays nothing, even with a sound type set.
    err->setBeepOnInvalid(kFalse);
    sound.calls.clear();
    show(QStringLiteral("Quiet"));
    EXPECT_TRUE(sounds().isEmpty());
}

// Flashing ------------------------------------------------------------------------------------------

TEST_F(Control, FlashRunsEndAfterIconFlashesTicks) {
    const struct {
        int32_t flashes;
        int ticksToEnd; // 0: never ends
    } cases[] = {{0, 1}, {2, 2}, {21, 21}, {22, 0}, {-1, 0}};
    err->setIconFlash(kTrue);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flashes);
        err->setIconFlashes(c.flashes);
        show(QStringLiteral("Bad"));
        events.clear();
        int ticks = 0;
        // The 60-tick cap keeps a run that never ends from hanging the test.
        while (err->flashTimer()->isEnabled() && ticks < 60) {
            tick();
            ++ticks;
        }
        EXPECT_EQ(ticks, c.ticksToEnd ? c.ticksToEnd : 60);
        EXPECT_EQ(events.count("Flashing"), ticks);
        EXPECT_EQ(events.count("FlashedCompleted"), ticks);
        // Cleared so that each case starts a fresh run.
        err->ClearErrInfo();
    }
}

TEST_F(Control, EndOfRunActions) {
    // After the last of two ticks: BeepSound plays once; ClearLabel empties the caption and keeps
    // the icon; ClearAllErrInfo also hides the icon. FlashedEndFired raises that event between
    // Flashing and FlashedCompleted, and 6 acts like DoNothing. In every case the timer stops.
    const struct {
        int32_t action;
        QStringList lastEvents;
        bool sound;
        bool labelText;
        bool iconShown;
    } cases[] = {
        {eiDoNothing, {"Flashing", "FlashedCompleted"}, false, true, true},
        {eiDoBeepSound, {"Flashing", "FlashedCompleted"}, true, true, true},
        {eiDoClearLabel, {"Flashing", "FlashedCompleted"}, false, false, true},
        {eiDoClearLabelBeepSound, {"Flashing", "FlashedCompleted"}, true, false, true},
        {eiDoClearAllErrInfo, {"Flashing", "FlashedCompleted"}, false, false, false},
        {eiDoFlashedEndFired, {"Flashing", "FlashedEndFired", "FlashedCompleted"}, false, true, true},
        {6, {"Flashing", "FlashedCompleted"}, false, true, true},
    };
    err->setIconFlash(kTrue);
    err->setIconFlashes(2);
    err->setBeepOnInvalid(kFalse); // the actions' sound plays all the same
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        err->setOnFlashCompletes(c.action);
        show(QStringLiteral("Bad"));
        // One tick runs before events and sounds are cleared, so only the second tick, the one
        // that ends the run, is examined.
        tick();
        events.clear();
        sound.calls.clear();
        tick();
        EXPECT_EQ(events, c.lastEvents);
        EXPECT_EQ(sounds().size(), c.sound ? 1 : 0);
        EXPECT_EQ(!err->Caption().isEmpty(), c.labelText);
        EXPECT_EQ(iconShown(), c.iconShown);
        EXPECT_FALSE(err->flashTimer()->isEnabled());
        err->ClearErrInfo();
    }
}

TEST_F(Control, AShowDuringARunStartsTheCountAgain) {
    err->setIconFlash(kTrue);
    // A run of four; after three ticks, a new show resets the count to zero.
    err->setIconFlashes(4);
    show(QStringLiteral("Bad"));
    tick(3);
    show(QStringLiteral("Again"));
    events.clear();
    tick(3);
    EXPECT_TRUE(err->flashTimer()->isEnabled()) << "three ticks of a new run of four";
    tick();
    EXPECT_FALSE(err->flashTimer()->isEnabled());
}

// Layout --------------------------------------------------------------------------------------------

TEST_F(Control, LeftToRightKeepsTheLeftEdgeRightToLeftTheRightEdge) {
    // Left to right, a longer text widens the control while x stays at 100, and the label starts
    // right after the icon.
    err->surface()->move(100, 50);
    show(QStringLiteral("Short"));
    const QRect shortLtr = err->surface()->geometry();
    show(QStringLiteral("A much longer error text"));
    EXPECT_EQ(err->surface()->x(), 100);
    EXPECT_GT(err->surface()->width(), shortLtr.width());
    EXPECT_EQ(err->label()->x(), err->icon()->width());

    // Right to left, the right edge recorded at the first show is kept as the text grows, and the
    // icon sits at the control's right end.
    err->setShown(eiShownRightToLeft);
    show(QStringLiteral("Short"));
    const int right = err->surface()->x() + err->surface()->width();
    show(QStringLiteral("A much longer error text again"));
    EXPECT_EQ(err->surface()->x() + err->surface()->width(), right);
    EXPECT_EQ(err->icon()->x() + err->icon()->width(), err->surface()->width());

    // Padding widens the control and keeps the recorded right edge.
    const int width = err->surface()->width();
    err->setIconPadding(150); // ten pixels
    EXPECT_EQ(err->surface()->width(), width + 10);
    EXPECT_EQ(err->surface()->x() + err->surface()->width(), right);
}

TEST_F(Control, NeverLowerThanTheIcon) {
    form.show(); // sizes reach a shown control at once
    // A 4-point font makes the label lower than the icon. The control still keeps at least the
    // icon's 16 pixels, even when resized to a height of 3.
    auto tiny = plat::ui::FontObject::create(QFont(QStringLiteral("Ormlet Test Sans"), 4));
    plat::ObjectRef font = tiny;
    err->setFont(font);
    show(QStringLiteral("x"));
    EXPECT_GE(err->surface()->height(), 16) << "240 twips";
    err->surface()->resize(300, 3);
    EXPECT_GE(err->surface()->height(), 16);
    // After the forced resize the width is still the sum of the icon and label widths.
    EXPECT_EQ(err->surface()->width(), err->icon()->width() + err->label()->width());
}

// Persistence ---------------------------------------------------------------------------------------

TEST_F(Control, NewInstanceAndEmptyBagDiffer) {
    // A new instance and a load from an empty bag differ in AlignmentTo, IconInvertFlashed and
    // IconRateOfFlash, so save must write the new instance's values for them to come back.
    EXPECT_EQ(err->AlignmentTo(), eiAlignNone);
    EXPECT_EQ(err->IconInvertFlashed(), kFalse);
    EXPECT_EQ(err->IconRateOfFlash(), 500);

    ErrInput loaded;
    loaded.setSite(&site);
    loaded.load(plat::ui::PropertyBag());
    EXPECT_EQ(loaded.AlignmentTo(), eiAlignBottom);
    EXPECT_EQ(loaded.IconInvertFlashed(), kTrue);
    EXPECT_EQ(loaded.IconRateOfFlash(), 1000);

    // Saving the new instance keeps its three values.
    plat::ui::PropertyBag bag;
    err->save(bag);
    ErrInput again;
    again.load(bag);
    EXPECT_EQ(again.AlignmentTo(), eiAlignNone);
    EXPECT_EQ(again.IconInvertFlashed(), kFalse);
    EXPECT_EQ(again.IconRateOfFlash(), 500);
}

TEST_F(Control, RoundTrip) {
    // Every property set here is expected back from the bag; 64999 is the largest rate the setter
    // takes.
    err->setCaption(QStringLiteral("Saved text"));
    err->setShown(eiShownRightToLeft);
    err->setBeepTypeSound(eiSystemHand);
    err->setIconFlash(kTrue);
    err->setIconFlashes(6);
    err->setIconPadding(30);
    err->setOnFlashCompletes(eiDoFlashedEndFired);
    err->setErrToolTip(QStringLiteral("tip"));
    err->setBuddyControl(QStringLiteral("txtName"));
    err->setIconRateOfFlash(64999);
    QString flags = err->GetCustomAsciiCodes();
    // Flagging entry 65 makes code 65 fail the custom set in the copy, which shows the loaded
    // flags rebuilt the invalid-code table.
    flags[65] = u'1';
    err->setSetCustomAsciiCodes(flags);
    plat::ui::PropertyBag bag;
    err->save(bag);

    ErrInput copy;
    copy.setSite(&site);
    copy.load(bag);
    EXPECT_EQ(copy.Caption(), "Saved text");
    EXPECT_EQ(copy.Shown(), eiShownRightToLeft);
    EXPECT_EQ(copy.BeepTypeSound(), eiSystemHand);
    EXPECT_EQ(copy.IconFlash(), kTrue);
    EXPECT_EQ(copy.IconFlashes(), 6);
    EXPECT_EQ(copy.IconPadding(), 30);
    EXPECT_EQ(copy.OnFlashCompletes(), eiDoFlashedEndFired);
    EXPECT_EQ(copy.ErrToolTip(), "tip");
    EXPECT_EQ(copy.BuddyControl(), "txtName");
    EXPECT_EQ(copy.IconRateOfFlash(), 64999);
    EXPECT_EQ(copy.GetCustomAsciiCodes(), flags);
    int16_t a = 65;
    int32_t set = eiCustomCodedAsciiSet;
    EXPECT_EQ(copy.IsAsciiNameOkToGo(a, set), 0) << "the loaded flags are in force";
    EXPECT_TRUE(copy.label()->isHidden()) << "loaded at run time: nothing shows";
}

TEST_F(Control, RateOfFlashRange) {
    // Rates 0, 65000 and -1 each raise InvalidPropertyValue, keep the rate at 500 and report no
    // change.
    for (int32_t bad : {0, 65000, -1}) {
        SCOPED_TRACE(bad);
        site.changed.clear();
        try {
            err->setIconRateOfFlash(bad);
            ADD_FAILURE() << "accepted";
        } catch (const plat::AutoError& e) {
            EXPECT_EQ(e.number(), plat::err::InvalidPropertyValue);
        }
        EXPECT_EQ(err->IconRateOfFlash(), 500);
        EXPECT_TRUE(site.changed.isEmpty());
    }
    // Both ends of the range, 1 and 64999, are taken.
    for (int32_t good : {1, 64999}) {
        err->setIconRateOfFlash(good);
        EXPECT_EQ(err->IconRateOfFlash(), good);
    }
    try {
        // A Shown of 70000 raises Overflow, not InvalidPropertyValue.
        err->setShown(70000);
        ADD_FAILURE() << "accepted";
    } catch (const plat::AutoError& e) {
        EXPECT_EQ(e.number(), plat::err::Overflow);
    }
}

TEST_F(Control, BadSavedValuesKeepTheirDefaultsAndTheRestLoads) {
    // A bad rate and an out-of-range Shown each keep their default without stopping the load, so
    // IconFlashes and IconImage, written after them, still load. An ImageList that names no
    // control on the form does not stop the load either.
    plat::ui::PropertyBag bag;
    bag.writeProperty(QStringLiteral("IconRateOfFlash"), Variant(int32_t(0)));
    bag.writeProperty(QStringLiteral("Shown"), Variant(int32_t(70000)));
    bag.writeProperty(QStringLiteral("ImageList"), Variant(QStringLiteral("Icons(2)")));
    bag.writeProperty(QStringLiteral("IconFlashes"), Variant(int32_t(4)));
    bag.writeProperty(QStringLiteral("IconImage"), Variant(QStringLiteral("warn")));
    ErrInput loaded;
    loaded.setSite(&site);
    loaded.load(bag);
    EXPECT_EQ(loaded.IconRateOfFlash(), 500) << "kept";
    EXPECT_EQ(loaded.Shown(), 0);
    EXPECT_EQ(loaded.IconFlashes(), 4);
    EXPECT_EQ(loaded.IconImage(), "warn");
}

TEST_F(Control, AmbientFontReachesTheBuddyFontOnlyWithoutABuddy) {
    site.formFont = QFont(QStringLiteral("Ormlet Test Serif"), 12);
    // A BackColor change leaves the buddy font as it was.
    err->ambientPropertyChanged(QStringLiteral("BackColor"));
    EXPECT_NE(plat::ui::asFontObject(err->GetBuddyFont())->Name(), "Ormlet Test Serif");
    // With no buddy named, a Font change hands the form font to the buddy font.
    err->ambientPropertyChanged(QStringLiteral("Font"));
    EXPECT_EQ(plat::ui::asFontObject(err->GetBuddyFont())->Name(), "Ormlet Test Serif");
    txtName->setFont(QFont(testfonts::symbol, 10));
    // Once txtName is the buddy, its symbol font becomes the buddy font and stays through a later
    // Font change.
    err->setBuddyControl(QStringLiteral("txtName"));
    EXPECT_EQ(plat::ui::asFontObject(err->GetBuddyFont())->Name(), testfonts::symbol) << "the buddy's own";
    site.formFont = QFont(QStringLiteral("Ormlet Test Sans"), 9);
    err->ambientPropertyChanged(QStringLiteral("Font"));
    EXPECT_EQ(plat::ui::asFontObject(err->GetBuddyFont())->Name(), testfonts::symbol);
}

TEST_F(Control, MouseIconIsThePointerOfTheLabelAndTheIcon) {
    QImage hand(32, 32, QImage::Format_ARGB32);
    hand.fill(Qt::black);
    // A cursor picture with its hot spot at 13, 11 becomes a bitmap cursor with that hot spot on
    // both the icon and the label.
    plat::ObjectRef cursor = plat::ui::Picture::fromCursor(hand, QPoint(13, 11));
    err->setMouseIcon(cursor);
    for (QWidget* w : {static_cast<QWidget*>(err->icon()), static_cast<QWidget*>(err->label())}) {
        EXPECT_EQ(w->cursor().shape(), Qt::BitmapCursor);
        EXPECT_EQ(w->cursor().hotSpot(), QPoint(13, 11));
    }
    EXPECT_EQ(err->MouseIcon(), cursor);

    plat::ObjectRef text = plat::ui::FontObject::create(QFont());
    // A font object is not a picture, so the setter raises an automation error and the previous
    // cursor stays.
    EXPECT_THROW(err->setMouseIcon(text), plat::AutoError) << "not a picture";
    EXPECT_EQ(err->MouseIcon(), cursor) << "kept";

    plat::ObjectRef none;
    // An empty reference puts the arrow pointer back on both the icon and the label.
    err->setMouseIcon(none);
    EXPECT_EQ(err->icon()->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(err->label()->cursor().shape(), Qt::ArrowCursor);
}

// The buddy font's character set follows the font it takes: the symbol set for a symbol face.
TEST_F(Control, BuddyFontCharsetIsTheAmbientFontsCharset) {
    // Each Font change sets the character set from the new font: the symbol face gives the symbol
    // set, the sans face the ANSI set.
    site.formFont = QFont(testfonts::symbol, 12);
    err->ambientPropertyChanged(QStringLiteral("Font"));
    EXPECT_EQ(err->GetBuddyFontCharset(), plat::fonts::kSymbolCharset);
    site.formFont = QFont(testfonts::sans, 12);
    err->ambientPropertyChanged(QStringLiteral("Font"));
    EXPECT_EQ(err->GetBuddyFontCharset(), plat::fonts::kAnsiCharset);

    // An empty bag gives the ambient font's set; the ambient set is not written.
    site.font = QFont(testfonts::symbol, 10);
    ErrInput loaded;
    loaded.setSite(&site);
    loaded.load(plat::ui::PropertyBag());
    EXPECT_EQ(loaded.GetBuddyFontCharset(), plat::fonts::kSymbolCharset);
    plat::ui::PropertyBag bag;
    loaded.save(bag);
    EXPECT_FALSE(bag.contains(QStringLiteral("BuddyFontCharset")));
}
