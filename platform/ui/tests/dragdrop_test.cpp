// The clipboard and drag and drop: a source, targets that accept or refuse, and the scripted
// engine that plays a drag.
#include <plat/ui/clipboard.h>
#include <plat/ui/cursors.h>
#include <plat/ui/dragdrop.h>
#include <plat/ui/fakes.h>
#include <plat/ui/textbox.h>

#include "qt_print.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QMimeData>
#include <gtest/gtest.h>

using namespace plat::ui;

// Both formats set through Clipboard reach the system clipboard together. The text goes in as
// plain text, and the RTF bytes go under both text/rtf and application/rtf, so a reader asking for
// either MIME name finds them. A later setText swaps only the text and leaves the RTF; clear
// empties both.
TEST(Clipboard, PlainAndRichTextStayTogether) {
    Clipboard& c = clipboard();
    c.clear();
    EXPECT_FALSE(c.hasText());
    c.setText(QStringLiteral("\u20AC"));
    c.setRtf(QByteArray("{\\rtf1 \\'80}"));
    const QMimeData* m = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->text(), QStringLiteral("\u20AC"));
    EXPECT_EQ(m->data(QStringLiteral("text/rtf")), QByteArray("{\\rtf1 \\'80}"));
    EXPECT_EQ(m->data(QStringLiteral("application/rtf")), QByteArray("{\\rtf1 \\'80}"));
    EXPECT_TRUE(c.hasText());
    EXPECT_TRUE(c.hasRtf());
    EXPECT_EQ(c.rtf(), QByteArray("{\\rtf1 \\'80}"));
    c.setText(QStringLiteral("B")); // replaces its own format only
    EXPECT_EQ(c.text(), QStringLiteral("B"));
    EXPECT_TRUE(c.hasRtf());
    c.clear();
    EXPECT_FALSE(c.hasText());
    EXPECT_FALSE(c.hasRtf());
}

// While the FakeClipboard exists, calls through clipboard() are recorded in fake.calls by name, in
// call order. A read gives back the last text set.
TEST(Clipboard, FakeRecordsWhatWasDone) {
    FakeClipboard fake;
    clipboard().clear();
    clipboard().setText(QStringLiteral("A"));
    clipboard().setRtf("{\\rtf1 A}");
    EXPECT_EQ(fake.calls, (QStringList{"clear", "text", "rtf"}));
    EXPECT_EQ(clipboard().text(), QStringLiteral("A"));
}

namespace {

// A window with a grid that takes drops, a list that refuses them and a plain label.
struct DragWindow : ::testing::Test {
    QWidget window;
    QWidget* grid = new QWidget(&window);
    QWidget* cell = new QWidget(grid); // inside the grid: drags over it reach the grid
    QWidget* list = new QWidget(&window);
    QWidget* label = new QWidget(&window);
    // Only the grid and the list get drop targets; the label has none, so a drag over it reaches
    // no handler.
    DropTarget* gridTarget = new DropTarget(grid);
    DropTarget* listTarget = new DropTarget(list);
    DragSource source;
    FakeDragEngine engine;
    // Every handler below appends one line here. The tests compare the whole list, so the order of
    // lines is the order of the signals.
    QStringList log;

    // Lines read "grid <state> <effect>", "drop <text> <effect>", "feedback <effect>" and "done
    // <effect>", with effects as ints, so Copy shows as 1 and None as 0 in the expected lists. The
    // source fills text and RTF when a drag starts and allows Copy alone; the list target refuses
    // everything.
    void SetUp() override {
        listTarget->setRefuseAll(true);
        QObject::connect(gridTarget, &DropTarget::dragOver,
                         [this](DragData&, int& eff, int, int, QPointF, DragState state) {
                             log << QStringLiteral("grid %1 %2").arg(int(state)).arg(eff);
                         });
        QObject::connect(gridTarget, &DropTarget::dragDrop, [this](DragData& data, int& eff, int, int, QPointF) {
            log << QStringLiteral("drop %1 %2").arg(data.text()).arg(eff);
        });
        QObject::connect(&source, &DragSource::started, [](DragData& data, int& allowed) {
            data.setText(QStringLiteral("A"));
            data.setRtf("{\\rtf1 A}");
            allowed = effect::Copy;
        });
        QObject::connect(&source, &DragSource::feedback, [this](int eff, bool& useDefault) {
            // The source's own cursor is asked for only while the effect is Copy. Any other effect
            // leaves the engine's default cursor, which the frame checks below rely on.
            useDefault = eff != effect::Copy;
            log << QStringLiteral("feedback %1").arg(eff);
        });
        QObject::connect(&source, &DragSource::completed,
                         [this](int eff) { log << QStringLiteral("done %1").arg(eff); });
    }
};

} // namespace

TEST_F(DragWindow, DropIntoAnotherProgramAfterCrossingTheGrid) {
    // 128 bytes per mask is one bit for each pixel of the 32 x 32 cursor. The hot spot (7, 7) is
    // what frames[0] must carry.
    source.setEffectCursor(effect::Copy,
                           cursorFromMasks(QByteArray(128, '\0'), QByteArray(128, '\0'), {32, 32}, {7, 7}));
    engine.script = {FakeDragEngine::over(cell), FakeDragEngine::over(grid), FakeDragEngine::over(label),
                     FakeDragEngine::outside(), FakeDragEngine::drop()};
    EXPECT_EQ(source.drag(grid), effect::Copy);
    // Traced: over the cell the grid is entered (state 0, Copy), and the step over the grid itself
    // keeps it with state 2. Moving to the label leaves it (state 1, effect 0) and the feedback
    // drops to 0. Outside the program the feedback is Copy again, and the drop ends with done 1.
    // Four feedback lines match the four frames.
    EXPECT_EQ(log, (QStringList{"grid 0 1", "feedback 1", "grid 2 1", "feedback 1", "grid 1 0", "feedback 0",
                                "feedback 1", "done 1"}));
    EXPECT_EQ(engine.lastText, QStringLiteral("A"));
    EXPECT_EQ(engine.lastRtf, QByteArray("{\\rtf1 A}"));
    EXPECT_EQ(engine.lastAllowed, effect::Copy);
    ASSERT_EQ(engine.frames.size(), 4u);
    EXPECT_FALSE(engine.frames[0].defaultCursor);
    EXPECT_EQ(engine.frames[0].cursor.hotSpot(), QPoint(7, 7));
    EXPECT_TRUE(engine.frames[2].defaultCursor); // over a surface that takes nothing
    EXPECT_EQ(engine.frames[2].effect, effect::None);
}

// Dropping on the grid runs its drop handler, which sees the text the source set when the drag
// started, and the drag returns Copy.
TEST_F(DragWindow, DropOnTheGridIsHandledThere) {
    engine.script = {FakeDragEngine::over(grid), FakeDragEngine::drop()};
    EXPECT_EQ(source.drag(grid), effect::Copy);
    EXPECT_EQ(log, (QStringList{"grid 0 1", "feedback 1", "drop A 1", "done 1"}));
}

// Each case ends with None: a drop on the list that refuses all, a cancel after entering the grid,
// and drops outside whose effect is None or a Move the source never allowed.
TEST_F(DragWindow, RefusingTargetsAndCancelledDragsGiveNoEffect) {
    engine.script = {FakeDragEngine::over(list), FakeDragEngine::drop()};
    EXPECT_EQ(source.drag(grid), effect::None);
    engine.script = {FakeDragEngine::over(grid), FakeDragEngine::cancel()};
    log.clear();
    EXPECT_EQ(source.drag(grid), effect::None);
    // A cancel gives the grid a leave with effect 0 and goes straight to done 0, with no feedback
    // line for the cancel itself.
    EXPECT_EQ(log, (QStringList{"grid 0 1", "feedback 1", "grid 1 0", "done 0"}));
    engine.script = {FakeDragEngine::outside(effect::None), FakeDragEngine::drop()};
    EXPECT_EQ(source.drag(grid), effect::None);
    // A program outside that would move what the source only lets it copy takes nothing.
    engine.script = {FakeDragEngine::outside(effect::Move), FakeDragEngine::drop()};
    EXPECT_EQ(source.drag(grid), effect::None);
}

// When the started handler allows nothing, the engine never runs, yet completed still fires, with
// None. The -1 start value shows it was called.
TEST_F(DragWindow, SourceThatAllowsNothingStartsNoDrag) {
    DragSource none;
    QObject::connect(&none, &DragSource::started, [](DragData&, int& allowed) { allowed = effect::None; });
    int completed = -1;
    QObject::connect(&none, &DragSource::completed, [&](int e) { completed = e; });
    engine.script = {FakeDragEngine::outside(), FakeDragEngine::drop()};
    EXPECT_EQ(none.drag(grid), effect::None);
    EXPECT_EQ(engine.runs, 0);
    EXPECT_EQ(completed, effect::None);
}

// Two passes over the grid and a drop still give a single dataRequested signal.
TEST_F(DragWindow, DataRequestIsToldOnce) {
    int requests = 0;
    QObject::connect(&source, &DragSource::dataRequested, [&] { ++requests; });
    engine.script = {FakeDragEngine::over(grid), FakeDragEngine::over(grid), FakeDragEngine::drop()};
    source.drag(grid);
    EXPECT_EQ(requests, 1); // the drop handler read the text
}

// The desktop's drag events reach the target's handlers.
TEST_F(DragWindow, DesktopDragEventsReachTheTarget) {
    QMimeData mime;
    mime.setText(QStringLiteral("x"));
    // The event offers Copy and Move; the grid's target accepts it and picks Copy, logging "grid 0
    // 1" just as a drag entered through the engine does.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDragEnterEvent refused(QPoint(2, 2), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // The list's target refuses everything, so it sets the drop action to IgnoreAction.
    QApplication::sendEvent(list, &refused);
    EXPECT_EQ(refused.dropAction(), Qt::IgnoreAction);
    // Qt delivers leave and drop events only inside a real drag: hand them to the filter.
    QObject* filter = gridTarget;
    QDragLeaveEvent leave;
    // The leave logs "grid 1 0" and the drop logs "drop x 1", with the text from the MIME data.
    filter->eventFilter(grid, &leave);
    QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    filter->eventFilter(grid, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(log, (QStringList{"grid 0 1", "grid 1 0", "drop x 1"}));
}

// DragData answers by the program's own format numbers over a QMimeData. setRtf writes both RTF
// MIME names, and RTF alone is not text. RTF stored under application/rtf only is still read, and
// a DragData made without MIME data has no text.
TEST(DragData, FormatsByTheProgramsNumbers) {
    QMimeData mime;
    DragData data(&mime);
    EXPECT_FALSE(data.hasFormat(format::Text));
    data.setRtf("{\\rtf1 x}");
    EXPECT_TRUE(data.hasFormat(format::Rtf));
    EXPECT_FALSE(data.hasText());
    EXPECT_TRUE(mime.hasFormat(QStringLiteral("text/rtf")));
    EXPECT_TRUE(mime.hasFormat(QStringLiteral("application/rtf")));
    QMimeData other;
    other.setData(QStringLiteral("application/rtf"), "{\\rtf1 y}");
    EXPECT_EQ(DragData(&other).rtf(), QByteArray("{\\rtf1 y}"));
    EXPECT_FALSE(DragData().hasText());
}

// Traced from the cases: with Copy allowed and shift 0 the proposal is Copy, even if Move is also
// allowed. Shift 1 turns Copy|Move into Move, an effect allowed alone is proposed as it is, and
// None stays None.
TEST(ProposedEffect, KeysAndAllowedEffects) {
    struct Case {
        int allowed, shift, expected;
    };
    const Case cases[] = {
        {effect::Copy, 0, effect::Copy},
        {effect::Copy | effect::Move, 0, effect::Copy},
        {effect::Copy | effect::Move, 1, effect::Move},
        {effect::Move, 2, effect::Move},
        {effect::Link, 0, effect::Link},
        {effect::None, 0, effect::None},
    };
    for (const Case& c : cases) EXPECT_EQ(proposedEffect(c.allowed, c.shift), c.expected);
}

// The box fills the drag data with its selection before the started handler runs; setSelection(2,
// 2) on "abcdef" selects "cd". A Copy drop leaves the text, and a Move drop removes the selection
// and leaves "abef".
TEST(TextBox, DragsItsSelectionAndAMoveTakesItAway) {
    FakeDragEngine engine;
    QWidget window;
    TextBox box(&window);
    QWidget* target = new QWidget(&window);
    // No handlers are connected; the target is there so the drop lands on a surface that accepts
    // it.
    new DropTarget(target);
    DragSource source;
    int allowedSeen = 0;
    QObject::connect(&source, &DragSource::started, [&](DragData& data, int& allowed) {
        EXPECT_EQ(data.text(), QStringLiteral("cd")); // filled by the box before the handler
        allowed = effect::Copy | effect::Move;
        allowedSeen = allowed;
    });
    box.setDragSource(&source);
    box.setText(QStringLiteral("abcdef"));
    box.setSelection(2, 2);
    engine.script = {FakeDragEngine::over(target), FakeDragEngine::drop()};
    EXPECT_EQ(box.dragSelection(), effect::Copy);
    EXPECT_EQ(box.text(), QStringLiteral("abcdef"));
    EXPECT_EQ(allowedSeen, effect::Copy | effect::Move);
    FakeDragEngine::Step moving = FakeDragEngine::over(target);
    // Shift 1 with Copy|Move allowed proposes Move, as the ProposedEffect cases show.
    moving.shift = 1;
    engine.script = {moving, FakeDragEngine::drop()};
    // The selection is set again before the second drag.
    box.setSelection(2, 2);
    EXPECT_EQ(box.dragSelection(), effect::Move);
    EXPECT_EQ(box.text(), QStringLiteral("abef"));
}
