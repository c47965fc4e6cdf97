// Handing the selected character on from the real window: the clipboard with plain and rich
// text, the holding box, the host, and the keys that run the commands.
#include "window_fixture.h"
#include <commands/buttons.h>
#include <commands/menus.h>

#include <plat/ui/beep.h>
#include <plat/ui/colors.h>
#include <plat/ui/combobox.h>
#include <plat/ui/fakes.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/textbox.h>

#include <QTest>

namespace key = commands::key;

using namespace plat::ui;

namespace {

// A host that records what the window raises.
class RecordingHost : public OrmletsLink {
public:
    // Each event is stored as its name and argument in the order the window raised it, so one
    // comparison checks both what was sent and the order.
    QStringList raised;
    void RaiseRequestData(const QString& s) override { raised << "RequestData " + s; }
    void RaiseInserted(const QString& s) override { raised << "Inserted " + s; }
    void RaiseAddingChrFavorite(const QString& s) override { raised << "AddingChrFavorite " + s; }
    void RaiseCLoadingUnloading(uint8_t b) override { raised << QStringLiteral("CLoadingUnloading %1").arg(b); }
};

// Every test starts with the sans test font, so code 'A' shows the plain letter.
class WindowCopy : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        useFont(testfonts::sans);
    }
    // host() sets the global gHosted, which would otherwise leak into the next test.
    void TearDown() override {
        gHosted = false;
        WindowTest::TearDown();
    }

    // Cells start at code 32 and run row by row, with 16 columns, or 32 when mSevenRows is set.
    // For example, 'A' (65) is 33 past the start, which gives column 1, row 2 with 16 columns, or
    // column 1, row 1 with 32.
    void select(int code) {
        const int columns = w->mSevenRows ? 32 : 16;
        w->picMap_MouseDown(1, 0, (code - 32) % columns, (code - 32) / columns);
    }
    // The holding box with `text` and the selection from `start`, `length` characters long.
    void holding(const QString& text, int start, int length) {
        w->txtHpen->setText(text);
        w->txtHpen->setSelStart(start);
        w->txtHpen->setSelLength(length);
    }
    // Both are needed: the window checks gHosted and sends to the link held in mc_State.
    void host() {
        gHosted = true;
        w->mc_State = link;
    }
    bool isOpen() const { return w->isVisible(); }

    // The tests read what the window did from these fakes (board.calls, beeper.beeps), so they are
    // members that live as long as the window under test.
    FakeClipboard board;
    FakeBeeper beeper;
    // HostThatHasGoneGetsABeep resets this pointer after host() and then expects a beep. The link
    // stored in the window therefore does not keep the host alive.
    std::shared_ptr<RecordingHost> link = std::make_shared<RecordingHost>();
};

} // namespace

TEST_F(WindowCopy, CharacterGoesOutAsPlainAndRichText) {
    struct Case {
        const char* what;
        QString font;
        int code;
        uint8_t unicode;
        QString text;
        QByteArray fontEntry;
        QByteArray body;
    };
    const Case cases[] = {
        {"a letter", testfonts::sans, 'A', 0, "A", "\\fcharset0 Ormlet Test Sans;", " A\\par}"},
        {"a code page character", testfonts::serif, 0x80, 0, QStringLiteral("\u20AC"), "\\fcharset0 Ormlet Test Serif;",
         " \\'80\\par}"},
        {"an RTF brace", testfonts::sans, '{', 0, "{", "\\fcharset0 Ormlet Test Sans;", " \\{\\par}"},
        {"the code point itself with Unicode support", testfonts::sans, 0x80, 1, QStringLiteral("\u0080"),
         "\\fcharset0 Ormlet Test Sans;", " \\u128?\\par}"},
        {"a symbol font keeps its codes", testfonts::symbol, 'A', 0, QStringLiteral("\uF041"),
         "\\fcharset2 Ormlet Test Symbol;", " A\\par}"},
        {"a symbol font's upper half", testfonts::symbol, 0xE0, 0, QStringLiteral("\uF0E0"),
         "\\fcharset2 Ormlet Test Symbol;", " \\'e0\\par}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w->mUnicode = c.unicode;
        useFont(c.font);
        select(c.code);
        // Cleared on each pass so the order check sees only this copy's calls.
        board.calls.clear();
        w->CopyCharacter();
        EXPECT_EQ(board.calls, (QStringList{"clear", "text", "rtf"}));
        EXPECT_EQ(board.text(), c.text);
        const QByteArray rtf = board.rtf();
        EXPECT_TRUE(rtf.contains(c.fontEntry)) << rtf.toStdString();
        EXPECT_TRUE(rtf.endsWith(c.body)) << rtf.toStdString();
        // Pasted as rich text it is the same character.
        EXPECT_EQ(rtfPlainText(rtf), c.text);
        EXPECT_TRUE(isOpen());
    }
}

// The rich text carries the preview's size, colour and attributes in the grid's font.
TEST_F(WindowCopy, RichTextTakesThePreviewsLook) {
    // The dialog answers 0x2080FF, and the rich text shows red 255, green 128 and blue 32. The low
    // byte of the answer is therefore red. The \fs value is the preview size doubled and rounded,
    // since RTF sizes are half points.
    FakeColorDialogs colours;
    colours.answers = {0x2080FF};
    w->ChangePreviewColor();
    w->tbOrmlets[1]->button(QString(key::bold))->click();
    w->tbOrmlets[1]->button(QString(key::italic))->click();
    w->StepFontSize(true);
    select('q');
    w->CopyCharacter();
    const QByteArray rtf = board.rtf();
    EXPECT_TRUE(rtf.contains("\\red255\\green128\\blue32;")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("\\b\\i\\f0\\fs" + QByteArray::number(qRound(w->picPV->fontSize() * 2)) + " q\\par}"))
        << rtf.toStdString();
}

// With the rich text box emptied there is no character to hand on, so the board is only cleared.
TEST_F(WindowCopy, NothingToCopyLeavesTheClipboardEmpty) {
    w->rtbOrm.setText(QString());
    w->CopyCharacter();
    EXPECT_EQ(board.calls, QStringList{"clear"});
    EXPECT_FALSE(board.hasText());
    EXPECT_FALSE(board.hasRtf());
}

// Close-on-copy closes the window even when the rich text box is empty and nothing is copied. The
// window is shown again before each pass.
TEST_F(WindowCopy, CloseOnCopyClosesAfterEveryCopyOfTheCharacter) {
    press(0, key::clscopy, true);
    for (bool empty : {false, true}) {
        w->show();
        select('A');
        if (empty) w->rtbOrm.setText(QString());
        w->CopyCharacter();
        EXPECT_FALSE(isOpen()) << empty;
    }
}

// The whole box is selected (selLength 3 from a selection of 1) and copied as plain text only. The
// menu entry follows close-on-copy like the direct call.
TEST_F(WindowCopy, CopyHoldingsCopiesTheWholeBoxAsPlainText) {
    holding(QStringLiteral("x\u00E9\u20AC"), 1, 1);
    w->CopyHoldings();
    EXPECT_EQ(board.calls, (QStringList{"clear", "text"}));
    EXPECT_EQ(board.text(), QStringLiteral("x\u00E9\u20AC"));
    EXPECT_EQ(w->txtHpen->selLength(), 3);
    EXPECT_TRUE(isOpen());
    press(0, key::clscopy, true);
    w->mnuEdits->choose(commands::editItem::CopyHoldings);
    EXPECT_FALSE(isOpen());
}

// An empty box causes no clipboard call at all, so earlier contents survive. The window stays open
// despite close-on-copy.
TEST_F(WindowCopy, CopyHoldingsOfAnEmptyBoxDoesNothing) {
    board.heldText = QStringLiteral("from before");
    press(0, key::clscopy, true);
    w->CopyHoldings();
    EXPECT_TRUE(board.calls.isEmpty());
    EXPECT_EQ(board.text(), QStringLiteral("from before"));
    EXPECT_TRUE(isOpen());
}

// The character replaces the selection, or goes in at the caret when the selection is empty. The
// caret then sits just after it with nothing selected, e.g. "xyz" with 1,1 becomes "xAz" with the
// caret at 2.
TEST_F(WindowCopy, InsertGoesIntoTheHoldingBoxAtTheCaretOrOverTheSelection) {
    struct Case {
        const char* what;
        QString before;
        int start, length;
        QString after;
        int caret;
    };
    const Case cases[] = {
        {"into an empty box", "", 0, 0, "A", 1},  {"at the caret", "xyz", 1, 0, "xAyz", 2},
        {"at the end", "xyz", 3, 0, "xyzA", 4},   {"over the selection", "xyz", 1, 1, "xAz", 2},
        {"over everything", "xyz", 0, 3, "A", 1},
    };
    select('A');
    for (const Case& c : cases) {
        holding(c.before, c.start, c.length);
        w->InsertCharacter();
        EXPECT_EQ(w->txtHpen->text(), c.after) << c.what;
        EXPECT_EQ(w->txtHpen->selStart(), c.caret) << c.what;
        EXPECT_EQ(w->txtHpen->selLength(), 0) << c.what;
    }
    EXPECT_EQ(beeper.beeps, 0);
    EXPECT_TRUE(isOpen());
    // A double click on the grid inserts the cell it selected.
    select(0xE9);
    emit w->picMap->dblClick();
    EXPECT_EQ(w->txtHpen->text(), QStringLiteral("A\u00E9"));
    press(0, key::clsinsrt, true);
    w->InsertCharacter();
    EXPECT_FALSE(isOpen());
}

// Hosted, the insert goes to the host and the holding box is left as it was. The favourite text
// carries the character's code as three digits after Alt+, e.g. 065 for 'A'.
TEST_F(WindowCopy, HostedInsertAndFavouriteGoToTheHost) {
    host();
    select('A');
    holding("xyz", 1, 0);
    w->InsertCharacter();
    w->AddCharToHostMenu();
    EXPECT_EQ(link->raised, (QStringList{"Inserted A", "AddingChrFavorite A    Keystroke: A (Alt+065)"}));
    EXPECT_EQ(w->txtHpen->text(), "xyz");
    EXPECT_EQ(beeper.beeps, 0);
    press(0, key::clsinsrt, true);
    w->InsertCharacter();
    EXPECT_FALSE(isOpen());
}

// With the host gone, the two calls give one beep between them and nothing falls back into the
// holding box.
TEST_F(WindowCopy, HostThatHasGoneGetsABeep) {
    host();
    link.reset();
    select('A');
    w->InsertCharacter();
    w->AddCharToHostMenu();
    EXPECT_EQ(beeper.beeps, 1);
    EXPECT_TRUE(w->txtHpen->text().isEmpty());
}

// Without gHosted the link in mc_State is never used, even when one is set.
TEST_F(WindowCopy, StandaloneTheHostMenuCommandDoesNothing) {
    select('A');
    w->mc_State = link; // not hosted: the link is not used
    w->AddCharToHostMenu();
    EXPECT_TRUE(link->raised.isEmpty());
    EXPECT_TRUE(w->txtHpen->text().isEmpty());
    EXPECT_EQ(beeper.beeps, 0);
}

// The window must be active before key clicks reach its shortcuts, so SetUp waits for that and
// selects 'A' for every test.
class WindowKeys : public WindowCopy {
protected:
    void SetUp() override {
        WindowCopy::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        select('A');
    }
    // Counts one kind of board call, so that repeated presses can be told apart from repeated
    // calls within one press.
    int count(const char* call) const { return int(board.calls.count(QString::fromLatin1(call))); }
    void key(QWidget* target, Qt::Key k, Qt::KeyboardModifiers mods) {
        target->setFocus();
        QTest::keyClick(target, k, mods);
    }
};

TEST_F(WindowKeys, CtrlCCopiesAndCtrlIInsertsOncePerPress) {
    // Standalone the insert entry of the Edit menu is hidden with its shortcut; the key's release
    // runs it then.
    for (QWidget* focus : {static_cast<QWidget*>(w->picMap), static_cast<QWidget*>(w->txtHpen)}) {
        board.calls.clear();
        w->txtHpen->clear();
        key(focus, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(count("clear"), 1) << focus->metaObject()->className();
        EXPECT_EQ(board.text(), "A");
        key(focus, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(count("clear"), 2);
        key(focus, Qt::Key_I, Qt::ControlModifier);
        EXPECT_EQ(w->txtHpen->text(), "A");
    }
    // Hosted, the menu's shortcut takes the key as it goes down; its release runs nothing more.
    host();
    // Shows and enables the insert entry so its shortcut is live, which is the hosted case the
    // comment above describes.
    w->mnuEdits->setVisible(commands::editItem::InsertCharacter, true);
    w->mnuEdits->setEnabled(commands::editItem::InsertCharacter, true);
    key(w->picMap, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(link->raised, QStringList{"Inserted A"});
}

// Plain keys, Ctrl with Shift or Alt, and Alt alone leave the board untouched and the holding box
// empty.
TEST_F(WindowKeys, OnlyCtrlAloneRunsTheCommands) {
    const Qt::KeyboardModifiers others[] = {Qt::NoModifier, Qt::ControlModifier | Qt::ShiftModifier,
                                            Qt::ControlModifier | Qt::AltModifier, Qt::AltModifier};
    for (Qt::KeyboardModifiers mods : others) {
        key(w->picMap, Qt::Key_C, mods);
        key(w->picMap, Qt::Key_I, mods);
    }
    EXPECT_TRUE(board.calls.isEmpty());
    EXPECT_TRUE(w->txtHpen->text().isEmpty());
}

// A Shift press in the size list sends focus to the grid. In the holding box, Shift is still used
// for typing capitals and for extending a selection with the arrows, and focus stays there.
TEST_F(WindowKeys, ShiftSendsTheKeysToTheGridButTypingStaysInTheHoldingBox) {
    key(w->cboSz, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(w->picMap->hasFocus());

    // Capitals are typed with Shift held; Shift with the arrows selects.
    QWidget* box = w->txtHpen;
    box->setFocus();
    // Shift is pressed and released as keys of its own, as a user would, so the box receives the
    // same Shift press that moves focus in other controls.
    const auto shifted = [box](auto key) {
        QTest::keyPress(box, Qt::Key_Shift, Qt::ShiftModifier);
        QTest::keyClick(box, key, Qt::ShiftModifier);
        QTest::keyRelease(box, Qt::Key_Shift, Qt::NoModifier);
    };
    shifted('H');
    QTest::keyClick(box, 'i');
    shifted(' ');
    shifted('T');
    QTest::keyClicks(box, QStringLiteral("here"));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(w->txtHpen->text(), QStringLiteral("Hi There"));
    shifted(Qt::Key_Left);
    EXPECT_EQ(w->txtHpen->selText(), QStringLiteral("e"));
    EXPECT_TRUE(box->hasFocus());
}
