// The history viewer through its settings object: defaults, layout, owners, the icon's clicks,
// the history file between its two texts, the one message of a file that cannot be read, and
// sounds. Sounds, message boxes and modal loops are fakes.
#include "clsHistory.h"
#include "frmHistory.h"

#include <Tamblin/clsFADA.h>

#include <plat/com/com.h>
#include <plat/com/component.h>
#include <plat/com/events.h>
#include <plat/sound/fakes.h>
#include <plat/ui/colors.h>
#include <plat/ui/fakes.h>
#include <plat/ui/font_object.h>
#include <plat/ui/picture.h>
#include <plat/ui/units.h>
#include <plat/ui/window.h>
#include <plat/ui/window_handle.h>
#include <plat/ui/window_object.h>

#include "test_env.h"
#include "window_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace plat::ui;
using Pellora::clsHistory;
using Pellora::frmHistory;

namespace {

using pellora_tests::click;
using pellora_tests::flushDeletes;

// Writes the bytes and returns the path, so a case can build a file inline; a failed open is
// flagged, but the path is still returned.
QString writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

// Sounds and message boxes are fakes whose calls the cases read back; each case gets a fresh
// settings object and a fresh folder.
class History : public pellora_tests::WindowTest<frmHistory> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        dir = testenv::freshDir(QStringLiteral("history"));
    }
    void TearDown() override {
        history.reset();
        closeAndCheck("a history window");
    }

    // The icon defaults to a missing variant; a modal show needs a FakeModalLoop set up by the
    // case so that it can return.
    frmHistory* show(int32_t modality = 0, plat::Variant icon = plat::Variant::missing()) {
        EXPECT_EQ(history->ShowHistoryScreen(modality, icon), plat::kFalse);
        return history->mForm();
    }

    plat::sound::FakeSound sounds;
    FakeMessageBoxes boxes;
    std::shared_ptr<clsHistory> history = std::make_shared<clsHistory>();
    QString dir;
};

TEST_F(History, Defaults) {
    using namespace syscolor;
    struct Case {
        const char* what;
        int32_t value;
        int32_t expected;
    } cases[] = {
        {"HistoryBackColor", history->HistoryBackColor(), ole(Window)},
        {"HistoryForeColor", history->HistoryForeColor(), ole(WindowText)},
        {"TitleNameTriShadowColor", history->TitleNameTriShadowColor(), ole(ButtonShadow)},
        {"TitleNameShadowColor", history->TitleNameShadowColor(), ole(ButtonHighlight)},
        {"TitleNameForeColor", history->TitleNameForeColor(), ole(ButtonText)},
        {"VersionalShadowColor", history->VersionalShadowColor(), ole(ButtonHighlight)},
        {"VersionalForeColor", history->VersionalForeColor(), ole(ButtonText)},
        {"SplashBackColor", history->SplashBackColor(), ole(ButtonFace)},
        {"LineEtchedShadowColor", history->LineEtchedShadowColor(), ole(ButtonHighlight)},
        {"LineEtchedForeColor", history->LineEtchedForeColor(), ole(ButtonShadow)},
        {"BGPTop", history->BGPTop(), 0},
        {"BGPLeft", history->BGPLeft(), 0},
        {"IconClicks", history->IconClicks(), 0},
        {"OnLoad", history->OnLoad(), plat::kFalse},
        {"SoundsOnOff", history->SoundsOnOff(), plat::kFalse},
    };
    // One check per row, so a failing default is named by its property.
    for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.what;
    EXPECT_FALSE(history->HistoryFont());
    EXPECT_FALSE(history->theBGPicture());
    EXPECT_TRUE(history->gm_Me_Passer().isEmpty());
}

// The design: OK first in focus order and at the bottom right corner, the logo at rest, the band
// along the left edge in the line colour, the box's font, colours and width.
TEST_F(History, TheWindowAsDesigned) {
    history->setTitleName(QStringLiteral("Ormlet"));
    history->setVersional(QStringLiteral("Version 1.0.0"));
    history->setHistoryForeColor(0x0000FF);
    history->setHistoryBackColor(0x00FFFF);
    history->setLineEtchedForeColor(0x00FF00);
    QFont font(QStringLiteral("OrmletTestSerif"));
    font.setPointSize(11);
    history->setHistoryFont(FontObject::create(font));
    QPointer<frmHistory> w = show();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    const QRect inner = w->contentsRect();
    // The inner area keeps the designed 462 by 290 pixels, because the short title does not widen
    // it.
    EXPECT_EQ(inner.size(), QSize(462, 290));
    EXPECT_EQ(w->cmdOK->text(), QStringLiteral("OK"));
    // The OK button sits 22 pixels from the right edge and 2 from the bottom, and has the focus on
    // show.
    EXPECT_EQ(w->clientPos(w->cmdOK), QPoint(462 - w->cmdOK->width() - 22, 290 - w->cmdOK->height() - 2));
    EXPECT_EQ(w->focusWidget(), w->cmdOK);
    EXPECT_EQ(w->txtHistory->width(), 462 - 72);
    EXPECT_EQ(w->txtHistory->font().family(), QStringLiteral("OrmletTestSerif"));
    EXPECT_EQ(foreColor(w->txtHistory), 0x0000FF);
    EXPECT_EQ(backColor(w->txtHistory), 0x00FFFF);
    // The band along the left edge takes the line colour as its border and runs the full 290-pixel
    // height.
    EXPECT_EQ(w->Shape1->borderColor(), 0x00FF00);
    EXPECT_EQ(w->Shape1->bounds().height(), 290);
    ASSERT_TRUE(w->imgLogo->picture());
    // At rest the logo shows icon 102 of the library's resources; the next case compares it with
    // 103 while held.
    EXPECT_EQ(w->imgLogo->picture()->image(),
              loadResPicture(QStringLiteral("Pellora"), 102, ResourceKind::Icon)->image());
    // Both of these title labels carry the same caption.
    for (auto* label : {w->lblT[1], w->lblT[2]}) EXPECT_EQ(label->caption(), QStringLiteral("Ormlet"));
    EXPECT_EQ(w->lblV[1]->caption(), QStringLiteral("Version 1.0.0"));
    // The version line keeps its right edge.
    EXPECT_EQ(w->clientPos(w->lblV[0]).x() + w->lblV[0]->width(), 443 + 4);
    // OK closes it.
    click(w->cmdOK);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(History, TheLogoShowsItsPressedIconWhileHeld) {
    QPointer<frmHistory> w = show();
    const QImage rest = loadResPicture(QStringLiteral("Pellora"), 102, ResourceKind::Icon)->image();
    const QImage pressed = loadResPicture(QStringLiteral("Pellora"), 103, ResourceKind::Icon)->image();
    // The press and release go straight to the logo; a right button press shows icon 103, and the
    // release puts back 102.
    const QPoint at = w->imgLogo->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->imgLogo->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w->imgLogo, &press);
    EXPECT_EQ(w->imgLogo->picture()->image(), pressed);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->imgLogo->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w->imgLogo, &release);
    EXPECT_EQ(w->imgLogo->picture()->image(), rest);
}

// A title up to 300 pixels keeps the design; beyond, the window is its width in twips plus 2520
// twips wide, the box and the OK button follow.
TEST_F(History, AWideTitleWidensTheWindowAndTheBox) {
    // This window is shown only to get the title label's font for measuring, and is closed before
    // the cases start.
    QPointer<frmHistory> probe = show();
    // Titles of exactly 300 and 301 pixels, measured with the window's own label.
    // The titles nearest to 300 pixels on either side, as the window's title font measures them.
    const QFontMetrics fm(probe->lblT[0]->font());
    QString atMost, beyond;
    // Strings of W followed by short tails give widths close together, so the best fit on each
    // side is kept. The asserts below keep both candidates within 20 pixels of the limit.
    int atMostWidth = 0, beyondWidth = 1 << 30;
    for (int n = 1; n < 40; ++n)
        for (const char* tail : {"", ".", ",", " .", "'", "!"}) {
            const QString text = QString(n, QLatin1Char('W')) + QLatin1String(tail);
            const int width = fm.size(Qt::TextSingleLine, text).width();
            if (width <= 300 && width > atMostWidth) atMost = text, atMostWidth = width;
            if (width > 300 && width < beyondWidth) beyond = text, beyondWidth = width;
        }
    ASSERT_GT(atMostWidth, 280);
    ASSERT_LT(beyondWidth, 320);
    probe->close();
    struct Case {
        QString title;
        int titleWidth;
    } cases[] = {{atMost, atMostWidth}, {beyond, beyondWidth}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titleWidth);
        history->setTitleName(c.title);
        QPointer<frmHistory> w = show();
        // The label takes exactly the width the metrics measured, so the window's rule is tested
        // on the same number.
        ASSERT_EQ(w->lblT[0]->width(), c.titleWidth);
        const int inner = w->contentsRect().width();
        if (c.titleWidth <= 300) {
            EXPECT_EQ(inner, 462);
        } else {
            // A 301-pixel title, for example, gives 301 × 15 + 2520 = 7035 twips for the whole
            // window.
            EXPECT_DOUBLE_EQ(pixelsToTwips(w->width()), c.titleWidth * 15 + 2520);
        }
        // In both cases the box keeps its 72-pixel margin and the OK button keeps its 22-pixel
        // margin from whatever width results.
        EXPECT_EQ(w->txtHistory->width(), inner - 72);
        EXPECT_EQ(w->clientPos(w->cmdOK).x(), inner - w->cmdOK->width() - 22);
        w->close();
    }
}

TEST_F(History, AtOneHundredTwentyPixelsPerInchTheBoxIsNinetyPixelsNarrower) {
    setPixelsPerInch(120);
    QPointer<frmHistory> w = show();
    // As with the credits window, 72 × 120 / 96 = 90 pixels; only the box's margin scales, not the
    // button's.
    EXPECT_EQ(w->txtHistory->width(), w->contentsRect().width() - 90);
    // The OK button's margins stay in device pixels.
    EXPECT_EQ(w->clientPos(w->cmdOK).x(), w->contentsRect().width() - w->cmdOK->width() - 22);
    EXPECT_EQ(w->clientPos(w->cmdOK).y(), w->contentsRect().height() - w->cmdOK->height() - 2);
}

TEST_F(History, TheOwnerIsTheWindowHandedOverOrNone) {
    auto owner = std::make_unique<Form>();
    owner->show();
    struct Case {
        const char* what;
        std::optional<plat::Variant> passer;
        bool owned;
    } cases[] = {
        {"never set", std::nullopt, false},
        {"Nothing", plat::Variant::nothing(), false},
        {"a number", plat::Variant(int32_t(windowHandle(owner.get()))), false},
        {"a window object", windowObject(owner.get()), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case keeps "never set" from seeing the value left by the case
        // before it.
        history = std::make_shared<clsHistory>();
        if (c.passer) history->setGm_Me_Passer(*c.passer);
        QPointer<frmHistory> w = show();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(w->windowHandle()->transientParent(), c.owned ? owner->windowHandle() : nullptr);
        w->close();
    }
}

// Shown modal at 3 clicks, two clicks on the icon: the client hears 4 and 5 (and changing its
// copy changes nothing), the class reads 5 once the show returns.
TEST_F(History, IconClicksCountOnFromTheClassAndComeBack) {
    // Each event is recorded as its button and count; the cases expect 1 for a left click and 2
    // for a right one.
    std::vector<std::pair<int16_t, int16_t>> heard;
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on(QStringLiteral("ProgramIconClick"), [&](int16_t& button, int16_t& clicks) {
        heard.emplace_back(button, clicks);
        clicks = 100;
    });
    plat::com::connectEvents(history, sink);
    history->setIconClicks(3);
    FakeModalLoop loop;
    loop.scripts.push_back({[](QWidget* form) {
        auto* w = static_cast<frmHistory*>(form);
        click(w->imgProgramIcon);
        click(w->imgProgramIcon, Qt::RightButton);
        click(w->cmdOK);
    }});
    // A 32 by 32 picture is handed over as the program's icon.
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    show(1, toVariant(Picture::fromIcon({image})));
    // There is exactly one modal run, and the script's click on OK is what ended it.
    ASSERT_EQ(loop.runs.size(), 1u);
    EXPECT_TRUE(loop.runs[0].closedByScript);
    EXPECT_EQ(heard, (std::vector<std::pair<int16_t, int16_t>>{{1, 4}, {2, 5}}));
    EXPECT_EQ(history->IconClicks(), 5);
}

TEST_F(History, IconClicksStopAtTheirTopAndTheEventStillComes) {
    int events = 0;
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on(QStringLiteral("ProgramIconClick"), [&](int16_t&, int16_t& clicks) {
        ++events;
        EXPECT_EQ(clicks, 32767);
    });
    plat::com::connectEvents(history, sink);
    // From 32766 the first click reaches 32767, the largest int16. The second click leaves the
    // count there, and both events still report 32767.
    history->setIconClicks(32766);
    QPointer<frmHistory> w = show();
    click(w->imgProgramIcon);
    click(w->imgProgramIcon);
    EXPECT_EQ(events, 2);
    EXPECT_EQ(w->IconClicks, 32767);
}

TEST_F(History, F1FromAnyControlRaisesItsEvent) {
    int raised = 0;
    auto sink = std::make_shared<plat::com::EventSink>();
    sink->on(QStringLiteral("F1keypressed"), [&] { ++raised; });
    plat::com::connectEvents(history, sink);
    QPointer<frmHistory> w = show();
    // F1 released on the OK button, the box and the form itself raises the event once each.
    for (QWidget* target : std::initializer_list<QWidget*>{w->cmdOK, w->txtHistory, w}) {
        QKeyEvent up(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(target, &up);
        QApplication::processEvents(); // each key its own event, as the desktop sends them
    }
    EXPECT_EQ(raised, 3);
}

TEST_F(History, TheFileBetweenItsTwoTexts) {
    // Lines end in CRLF on disk and in the text before the file, but the expected box text has
    // bare newlines, so CRLF is turned into LF.
    const QString file = writeFile(dir + QStringLiteral("/history.txt"), "1.0 first\r\n1.1 fixes\r\n");
    const QString latin = writeFile(dir + QStringLiteral("/latin.txt"), "caf\xE9\n");
    const QString bom = writeFile(dir + QStringLiteral("/bom.txt"), "\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\n");
    const QString empty = writeFile(dir + QStringLiteral("/empty.txt"), "");
    struct Case {
        const char* what;
        QString path;
        QString shown;
    } cases[] = {
        {"no file named", QString(), QStringLiteral("Before\nAfter")},
        {"a file that is not there", dir + QStringLiteral("/none.txt"), QStringLiteral("Before\nAfter")},
        {"a file", file, QStringLiteral("Before\n1.0 first\n1.1 fixes\nAfter")},
        {"an empty file", empty, QStringLiteral("Before\nAfter")},
        {"Windows-1252", latin, QStringLiteral("Before\ncaf\u00E9\nAfter")},
        {"UTF-8 with its mark", bom, QStringLiteral("Before\n\u00E9t\u00E9\nAfter")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history->setHistoryBeforeFileText(QStringLiteral("Before\r\n"));
        history->setHistoryAfterFileText(QStringLiteral("After"));
        history->setHistoryFile(c.path);
        QPointer<frmHistory> w = show();
        EXPECT_EQ(w->txtHistory->text(), c.shown);
        EXPECT_TRUE(boxes.shown.empty());
        w->close();
        // Closing empties the box, so the next case starts from nothing.
        EXPECT_TRUE(w->txtHistory->text().isEmpty());
    }
}

// A folder passes the existence test but cannot be read: one message, and the two texts.
TEST_F(History, AFileThatCannotBeReadGivesOneMessage) {
    history->setHistoryBeforeFileText(QStringLiteral("Before "));
    history->setHistoryAfterFileText(QStringLiteral("after"));
    // The fixture's folder is used as the history file.
    history->setHistoryFile(dir);
    QPointer<frmHistory> w = show();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QStringLiteral("Error: 75\r\nPath/File access error\r\nRunHistoryRun"));
    EXPECT_EQ(boxes.shown[0].title, QStringLiteral("Pellora"));
    EXPECT_EQ(boxes.shown[0].style, mb::Exclamation);
    // The two texts are joined with nothing between them, so "Before " and "after" read "Before
    // after".
    EXPECT_EQ(w->txtHistory->text(), QStringLiteral("Before after"));
}

TEST_F(History, SoundsPlayAtLoadWhenOnAndStopAtUnload) {
    const QString wave = writeFile(dir + QStringLiteral("/chime.wav"), "x");
    const QString midi = writeFile(dir + QStringLiteral("/canyon.mid"), "x");
    struct Case {
        const char* what;
        bool on;
        QString wave;
        bool wavePlays, midiPlays;
    } cases[] = {
        {"both", true, wave, true, true},
        {"only the MIDI file there", true, dir + QStringLiteral("/none.wav"), false, true},
        {"sounds off", false, wave, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sounds.calls.clear();
        history->setSoundsOnOff(plat::vbool(c.on));
        history->setWaveFileName(c.wave);
        history->setMidiFileName(midi);
        QPointer<frmHistory> w = show();
        EXPECT_EQ(sounds.callsOf(QStringLiteral("playWave")).size(), c.wavePlays ? 1u : 0u);
        EXPECT_EQ(sounds.callsOf(QStringLiteral("playMidi")).size(), c.midiPlays ? 1u : 0u);
        w->close();
        // Stopping at close happens only for what actually played, so each stop count matches its
        // play count.
        EXPECT_EQ(sounds.callsOf(QStringLiteral("stopWave")).size(), c.wavePlays ? 1u : 0u);
        EXPECT_EQ(sounds.callsOf(QStringLiteral("closeMidi")).size(), c.midiPlays ? 1u : 0u);
    }
}

TEST_F(History, PicturesShowOnlyWhenGivenAndTheBackgroundPlaceHoldsEither) {
    QImage image(20, 10, QImage::Format_ARGB32);
    image.fill(Qt::green);
    struct Case {
        const char* what;
        bool icon, background;
    } cases[] = {{"none", false, false}, {"both", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The place is set in every case, so the background picture box stands at (40, 30) even
        // when no picture is given.
        history->setBGPLeft(40);
        history->setBGPTop(30);
        history->settheBGPicture(c.background ? Picture::fromImage(image) : nullptr);
        QPointer<frmHistory> w = show(0, c.icon ? toVariant(Picture::fromIcon({image})) : plat::Variant::missing());
        EXPECT_EQ(w->imgProgramIcon->picture() != nullptr, c.icon);
        EXPECT_EQ(w->imgB->picture() != nullptr, c.background);
        EXPECT_EQ(w->clientPos(w->imgB), QPoint(40, 30));
        w->close();
        // Closing takes the program icon off the form.
        EXPECT_FALSE(w->imgProgramIcon->picture());
    }
}

} // namespace
