// Combo boxes, menu arrays, labels, status bars, timers and text boxes.
#include <plat/ui/combobox.h>
#include <plat/ui/fakes.h>
#include <plat/ui/label.h>
#include <plat/ui/menuarray.h>
#include <plat/ui/multiline_textbox.h>
#include <plat/ui/statusbar.h>
#include <plat/ui/textbox.h>
#include <plat/ui/timer.h>
#include <plat/ui/units.h>

#include "qt_print.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace plat::ui;

namespace {
// Reads entries 0 through entryCount()-1 into a list, so a whole box can be compared with one
// QStringList; an empty box gives an empty list.
QStringList entries(const ComboBox& c) {
    QStringList l;
    for (int i = 0; i < c.entryCount(); ++i) l << c.entry(i);
    return l;
}
} // namespace

// Order ignores case, and entries equal but for case keep the order they were added in: "arial"
// came second and "Arial" fourth, so "arial" stands first.
TEST(ComboBox, SortedListsPlaceEntriesWithoutRegardToCase) {
    ComboBox c;
    c.setSorted(true);
    for (const char* name : {"Verdana", "arial", "Courier New", "Arial", "symbol", "Ms Sans Serif"})
        c.addEntry(QString::fromLatin1(name));
    EXPECT_EQ(entries(c), (QStringList{"arial", "Arial", "Courier New", "Ms Sans Serif", "symbol", "Verdana"}));
    // Adding never selects.
    EXPECT_EQ(c.listIndex(), -1);
    // Without sorting, entries stay in the order they were added.
    ComboBox unsorted;
    unsorted.addEntry(QStringLiteral("b"));
    unsorted.addEntry(QStringLiteral("a"));
    EXPECT_EQ(entries(unsorted), (QStringList{"b", "a"}));
    EXPECT_EQ(unsorted.listIndex(), -1);
}

TEST(ComboBox, AddingManyEntriesAtOnceEqualsAddingThemOneByOne) {
    struct Case {
        const char* what;
        bool sorted;
        QStringList before;
        QStringList added;
    };
    // The words that differ only in case ("arial", "Arial", "ARIAL") make addEntries keep the same
    // tie order as single adds, and the last case checks that an empty list changes nothing.
    const Case cases[] = {
        {"sorted, empty", true, {}, {"Verdana", "arial", "Courier New", "Arial", "symbol", "ARIAL"}},
        {"sorted, with entries", true, {"b", "D"}, {"c", "a", "B", "e"}},
        {"unsorted, empty", false, {}, {"b", "a", "c"}},
        {"unsorted, with entries", false, {"z"}, {"b", "a"}},
        {"nothing added", true, {"a"}, {}},
    };
    for (const Case& k : cases) {
        ComboBox one, many;
        // Both boxes get the same mode and starting entries first, so only the way of adding
        // differs between them.
        for (ComboBox* c : {&one, &many}) {
            c->setSorted(k.sorted);
            for (const QString& t : k.before) c->addEntry(t);
        }
        for (const QString& t : k.added) one.addEntry(t);
        many.addEntries(k.added);
        EXPECT_EQ(entries(many), entries(one)) << k.what;
        EXPECT_EQ(many.listIndex(), -1) << k.what;
    }
}

TEST(ComboBox, ExactSearchWithoutRegardToCase) {
    ComboBox c;
    for (const char* name : {"Arial", "Courier New", "arial", "Courier"}) c.addEntry(QString::fromLatin1(name));
    struct Case {
        const char* text;
        int after;
        int found;
    };
    // The search starts after index `after`, matches the whole text regardless of case, and wraps.
    // For "arial" after 0 it tries 1 "Courier New", then 2 "arial", giving 2; after 2 it tries 3
    // "Courier" and wraps to 0 "Arial". A prefix such as "Courier N" never matches.
    const Case cases[] = {
        {"ARIAL", -1, 0},       {"arial", 0, 2},       {"arial", 2, 0}, // wraps round to the top
        {"courier", -1, 3},     {"Courier N", -1, -1}, {"", -1, -1},
        {"Courier New", 99, 1}, // an index past the end searches the whole list
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.findExact(QString::fromLatin1(k.text), k.after), k.found) << k.text << " after " << k.after;
    // An empty box finds nothing.
    EXPECT_EQ(ComboBox().findExact(QStringLiteral("x")), -1);
}

TEST(ComboBox, SettingTheIndexAlwaysRaisesClick) {
    ComboBox c;
    c.addEntry(QStringLiteral("a"));
    c.addEntry(QStringLiteral("b"));
    QSignalSpy clicks(&c, &ComboBox::clicked);
    // Selecting the index already selected still raises clicked, so two equal calls count two.
    c.setListIndex(1);
    c.setListIndex(1);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(c.listIndex(), 1);
    EXPECT_EQ(c.currentText(), QStringLiteral("b"));
    // Clearing the selection with -1 raises clicked as well.
    c.setListIndex(-1);
    EXPECT_EQ(clicks.count(), 3);
    c.setListIndex(7); // nothing selected already: nothing happens
    EXPECT_EQ(clicks.count(), 3);
    EXPECT_EQ(c.listIndex(), -1);
    // The user's choice raises it too.
    emit c.activated(0);
    EXPECT_EQ(clicks.count(), 4);
}

TEST(ComboBox, RemovingTheSelectedEntryLeavesNoSelection) {
    ComboBox c;
    for (const char* n : {"a", "b", "c"}) c.addEntry(QString::fromLatin1(n));
    // With "c" selected at 2, removing "a" at 0 shifts "c" to 1.
    c.setListIndex(2);
    c.removeEntry(0);
    EXPECT_EQ(c.listIndex(), 1); // the selection moves with its entry
    // Index 1 is now the selected entry, so removing it clears the selection.
    c.removeEntry(1);
    EXPECT_EQ(c.listIndex(), -1);
    // An index past the end removes nothing; one entry is left.
    c.removeEntry(5);
    EXPECT_EQ(c.entryCount(), 1);
}

TEST(ComboBox, TextSize) {
    ComboBox c;
    c.setFontSize(12);
    EXPECT_DOUBLE_EQ(c.fontSize(), 12);
    // Only the change in height is checked, not a pixel value, so the test holds for any font
    // metrics.
    const int tall = c.sizeHint().height();
    c.setFontSize(8);
    EXPECT_LT(c.sizeHint().height(), tall);
}

TEST(MenuArray, ItemsByIndex) {
    QMenu menu;
    MenuArray items(&menu);
    // add returns the new item's index, and the caption "-" makes that item a separator.
    EXPECT_EQ(items.add(QStringLiteral("Close on &copy")), 0);
    EXPECT_EQ(items.add(QStringLiteral("-")), 1);
    EXPECT_EQ(items.add(QStringLiteral("Copy Character"), QKeySequence(QStringLiteral("Ctrl+C"))), 2);
    EXPECT_EQ(items.count(), 3);
    EXPECT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(items.action(1)->isSeparator());
    // A separator shows no text (styles would draw it as a "-" heading) but keeps its caption.
    EXPECT_TRUE(items.action(1)->text().isEmpty());
    EXPECT_EQ(items.caption(1), QStringLiteral("-"));
    EXPECT_EQ(items.shortcut(2), QKeySequence(QStringLiteral("Ctrl+C")));
    EXPECT_EQ(items.caption(0), QStringLiteral("Close on &copy"));
    items.setCaption(0, QStringLiteral("Other"));
    EXPECT_EQ(items.action(0)->text(), QStringLiteral("Other"));
    // An index that is not there reads empty and takes nothing.
    EXPECT_EQ(items.caption(9), QString());
    // Reading or setting an index that is not there does nothing.
    EXPECT_FALSE(items.isChecked(-1));
    items.setChecked(9, true);
    items.setVisible(9, false);
}

TEST(MenuArray, ChoosingAnItemLeavesItsCheckMarkToTheCaller) {
    QMenu menu;
    MenuArray items(&menu);
    items.add(QStringLiteral("Bold"));
    items.add(QStringLiteral("-"));
    items.add(QStringLiteral("Italic"));
    QSignalSpy clicks(&items, &MenuArray::clicked);
    items.setChecked(0, true);
    items.choose(0);
    EXPECT_TRUE(items.isChecked(0));
    EXPECT_TRUE(items.action(0)->isChecked());
    items.setChecked(0, false);
    items.choose(0);
    EXPECT_FALSE(items.action(0)->isChecked());
    ASSERT_EQ(clicks.count(), 2);
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    // Separators, disabled and hidden items cannot be chosen.
    items.choose(1);
    items.setEnabled(2, false);
    items.choose(2);
    items.setEnabled(2, true);
    items.setVisible(2, false);
    items.choose(2);
    EXPECT_FALSE(items.isVisible(2));
    EXPECT_EQ(clicks.count(), 2);
}

TEST(Label, SizesItselfAndTellsEveryCaption) {
    Label label;
    // changed is counted on every setCaption, so setting "AAA" twice counts twice, three in all.
    QSignalSpy changes(&label, &Label::changed);
    label.setAutoSize(true);
    QFont f(QStringLiteral("Ormlet Test Sans"));
    f.setPixelSize(40);
    label.setFont(f);
    label.setCaption(QStringLiteral("A"));
    const int one = label.width();
    label.setCaption(QStringLiteral("AAA"));
    // At 40 pixels, the two extra letters must add more than 40 pixels of width.
    EXPECT_GT(label.width(), one + 40);
    label.setCaption(QStringLiteral("AAA"));
    EXPECT_EQ(changes.count(), 3);
    // Markup is kept as written and shown as plain text, not rendered.
    label.setCaption(QStringLiteral("<b>&</b>"));
    EXPECT_EQ(label.caption(), QStringLiteral("<b>&</b>"));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

// A wrapped label keeps the width it was given and grows or shrinks in height with its lines,
// whichever edge its alignment anchors.
TEST(Label, WrappedAutoSizeKeepsTheWidthAndFollowsTheLines) {
    for (Qt::Alignment align : {Qt::AlignLeft, Qt::AlignRight}) {
        SCOPED_TRACE(int(align));
        Label label;
        label.setAlignment(align);
        QFont f(QStringLiteral("Ormlet Test Sans"));
        f.setPixelSize(12);
        label.setFont(f);
        // The height of 11 given here is replaced once auto sizing measures the caption; the width
        // of 120 is what must last.
        label.setGeometry(10, 20, 120, 11);
        label.setWordWrap(true);
        label.setAutoSize(true);
        label.setCaption(QStringLiteral("one"));
        const int oneLine = label.height();
        EXPECT_EQ(label.geometry(), QRect(10, 20, 120, oneLine));
        label.setCaption(QStringLiteral("many words that cannot all stand on one line of a narrow label"));
        EXPECT_EQ(label.width(), 120);
        EXPECT_EQ(label.pos(), QPoint(10, 20));
        // Three lines at least, less a few pixels of slack for line spacing.
        EXPECT_GE(label.height(), 3 * oneLine - 3);
        // An empty caption shrinks the label back to one line or less, still 120 wide.
        label.setCaption(QString());
        EXPECT_EQ(label.width(), 120);
        EXPECT_LE(label.height(), oneLine);
    }
}

TEST(StatusBar, PanelsHoldTextAndPictures) {
    // The test runs at a fixed 96 pixels per inch, so the panel widths give the same pixel sizes
    // on any machine.
    setPixelsPerInch(96);
    StatusBar bar;
    bar.addPanel(270, PanelAutoSize::Contents);
    bar.addPanel(5100, PanelAutoSize::Spring)->setMinWidth(1440);
    bar.addPanel(2000);
    bar.addPanel(2000);
    bar.resize(700, 24);
    bar.show();
    EXPECT_EQ(bar.panelCount(), 4);
    // Panels are numbered from 1: with four panels, indexes 0 and 5 give null.
    EXPECT_EQ(bar.panel(0), nullptr);
    EXPECT_EQ(bar.panel(5), nullptr);
    // The width read back may differ from 2000 after going through whole pixels, hence the
    // tolerance of 15.
    EXPECT_NEAR(bar.panel(3)->panelWidth(), 2000, 15);
    EXPECT_GE(bar.panel(2)->width(), 96);
    QPixmap dotted(16, 16);
    dotted.fill(Qt::magenta);
    bar.panel(3)->setPicture(dotted);
    bar.panel(2)->setPicture(bar.panel(3)->picture());
    bar.panel(2)->setText(QStringLiteral("Latin Capital Letter A;"));
    // The same cache key shows that panel 2 holds the pixmap taken from panel 3, not a new drawing
    // of it.
    EXPECT_EQ(bar.panel(2)->picture().cacheKey(), dotted.cacheKey());
    EXPECT_EQ(bar.panel(2)->text(), QStringLiteral("Latin Capital Letter A;"));
    bar.panel(2)->setPicture(QPixmap());
    EXPECT_TRUE(bar.panel(2)->picture().isNull());

    QSignalSpy moves(&bar, &StatusBar::mouseMove);
    // The move is sent to the child widget at the panel's centre; the bar must still raise its own
    // mouseMove for it.
    QWidget* over = bar.panel(2)->childAt(bar.panel(2)->rect().center());
    ASSERT_NE(over, nullptr);
    const QPointF at(1, 1);
    QMouseEvent move(QEvent::MouseMove, at, over->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(over, &move);
    EXPECT_EQ(moves.count(), 1);
    // Undoes the 96 set above so that later tests do not run with it.
    setPixelsPerInch(0);
}

TEST(Timer, TicksAsTheFakeTimeMoves) {
    FakeTimers time;
    Timer t;
    int ticks = 0;
    QObject::connect(&t, &Timer::timer, [&] { ++ticks; });
    // With no interval the timer is not armed, so a whole second passes without a tick.
    time.advance(1000);
    EXPECT_EQ(ticks, 0); // no interval yet
    t.setInterval(100);
    // At 100 ms, 350 ms gives ticks at 100, 200 and 300: three.
    time.advance(350);
    EXPECT_EQ(ticks, 3);
    t.setEnabled(false);
    time.advance(1000);
    EXPECT_EQ(ticks, 3);
    t.setEnabled(true); // counts afresh from now
    time.advance(99);
    EXPECT_EQ(ticks, 3);
    time.advance(1);
    EXPECT_EQ(ticks, 4);
    // An interval of 0 disarms the timer; armedCount confirms that nothing is left waiting.
    t.setInterval(0);
    time.advance(1000);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(time.armedCount(), 0);
}

TEST(Timer, HandlersMayStopOrDeleteTimers) {
    FakeTimers time;
    auto* once = new Timer;
    Timer other;
    std::vector<QString> order;
    once->setInterval(50);
    other.setInterval(30);
    QObject::connect(once, &Timer::timer, [&] {
        order.push_back(QStringLiteral("once"));
        delete once;
        once = nullptr;
    });
    QObject::connect(&other, &Timer::timer, [&] {
        order.push_back(QStringLiteral("other"));
        if (order.size() >= 3) other.setEnabled(false);
    });
    // other fires at 30, once at 50 and deletes itself inside its own handler, and other fires
    // again at 60, making the third entry and disabling itself. Nothing fires after that, yet the
    // clock still reaches 500.
    time.advance(500);
    EXPECT_EQ(order, (std::vector<QString>{"other", "once", "other"}));
    EXPECT_EQ(time.now(), 500);
}

TEST(TextBox, SelectionAsStartAndLength) {
    TextBox box;
    box.setText(QStringLiteral("abcdef"));
    box.setSelStart(2);
    box.setSelLength(3);
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 3);
    EXPECT_EQ(box.selText(), QStringLiteral("cde"));
    // The selected "cde" is replaced, and the caret goes after the inserted "X", at 3 with nothing
    // selected.
    box.setSelText(QStringLiteral("X"));
    EXPECT_EQ(box.text(), QStringLiteral("abXf"));
    EXPECT_EQ(box.selStart(), 3);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelText(QStringLiteral("YZ")); // at the caret
    EXPECT_EQ(box.text(), QStringLiteral("abXYZf"));
    // A start past the end is clamped to the text length, 6.
    box.setSelStart(99);
    EXPECT_EQ(box.selStart(), 6);
    box.setSelStart(1);
    // A length past the end is clamped too: from 1 it takes the rest, "bXYZf".
    box.setSelLength(99);
    EXPECT_EQ(box.selText(), QStringLiteral("bXYZf"));
}

TEST(MultiLineTextBox, ShowsEveryLineUnwrappedForReadingOnly) {
    MultiLineTextBox box;
    box.resize(80, 60);
    const struct {
        const char* what;
        const char* text;
        const char* shown;
    } cases[] = {
        {"CR LF", "one\r\ntwo", "one\ntwo"},
        {"LF", "one\ntwo", "one\ntwo"},
        {"a lone CR", "one\rtwo", "one\ntwo"},
        {"blank lines kept", "a\r\n\r\nb\r\n", "a\n\nb\n"},
    };
    // Every form of line break, a lone CR included, reads back as LF, and empty lines survive.
    for (const auto& c : cases) {
        box.setText(QString::fromLatin1(c.text));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown)) << c.what;
    }
    box.setText(QString(200, QLatin1Char('x')));
    // blockCount counts paragraphs, so 200 characters stay one block whatever the width; that no
    // wrapping happens is checked by lineWrapMode below.
    EXPECT_EQ(box.document()->blockCount(), 1);
    EXPECT_TRUE(box.isReadOnly());
    EXPECT_EQ(box.lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(box.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}
