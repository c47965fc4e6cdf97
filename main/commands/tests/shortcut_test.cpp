// Ctrl+C and Ctrl+I: the Edit menu's shortcut and the window's key-up handler both see them;
// one key press runs its command once.
#include "rig.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Stands for the window's key-up handler: it runs the commands when the press has not yet.
struct KeyUpHandler : QObject {
    Rig& rig;
    explicit KeyUpHandler(Rig& r) : rig(r) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyRelease) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!(k->modifiers() & Qt::ControlModifier)) return false;
        if (k->key() == Qt::Key_C && rig.commands->keyUpRuns(Qt::Key_C)) rig.fake.CopyCharacter();
        if (k->key() == Qt::Key_I && rig.commands->keyUpRuns(Qt::Key_I)) rig.fake.InsertCharacter();
        return false;
    }
};

struct Shortcuts : ::testing::Test {
    Rig rig;
    QWidget* grid = new QWidget;
    QLineEdit* box = new QLineEdit;
    KeyUpHandler keyUp{rig};

    void SetUp() override {
        auto* layout = rig.window.centralWidget()->layout();
        grid->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(grid);
        layout->addWidget(box);
        for (QWidget* w : {grid, static_cast<QWidget*>(box)}) w->installEventFilter(&keyUp);
        rig.window.show();
        rig.window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&rig.window));
    }
    int count(const char* call) const { return int(rig.fake.calls.count(QString::fromLatin1(call))); }
    void press(QWidget* w, Qt::Key k) {
        w->setFocus();
        QTest::keyClick(w, k, Qt::ControlModifier);
    }
};

} // namespace

TEST_F(Shortcuts, EachPressRunsTheCommandOnce) {
    press(grid, Qt::Key_C);
    EXPECT_EQ(count("CopyCharacter"), 1);
    press(grid, Qt::Key_I);
    EXPECT_EQ(count("InsertCharacter"), 1);
    press(grid, Qt::Key_C);
    EXPECT_EQ(count("CopyCharacter"), 2);
}

// A text box keeps Ctrl+C for itself; the key-up handler then runs the command, once.
TEST_F(Shortcuts, TextBoxTakingTheKeyStillRunsItOnce) {
    box->setText(QStringLiteral("abc"));
    box->selectAll();
    press(box, Qt::Key_C);
    EXPECT_EQ(count("CopyCharacter"), 1);
}

// Hidden when standalone: the insert item has no shortcut then, and the key-up handler runs it.
TEST_F(Shortcuts, HiddenItemLeavesTheKeyToTheKeyUpHandler) {
    rig.menus.mnuEdits->setVisible(commands::editItem::InsertCharacter, false);
    rig.menus.mnuEdits->setEnabled(commands::editItem::InsertCharacter, false);
    press(grid, Qt::Key_I);
    EXPECT_EQ(count("InsertCharacter"), 1);
}

// Choosing the item with the mouse does not stop the next key press from running it.
TEST_F(Shortcuts, MenuChoiceDoesNotSwallowTheNextPress) {
    rig.menus.mnuEdits->choose(commands::editItem::CopyCharacter);
    EXPECT_EQ(count("CopyCharacter"), 1);
    press(box, Qt::Key_C);
    EXPECT_EQ(count("CopyCharacter"), 2);
    press(grid, Qt::Key_C);
    EXPECT_EQ(count("CopyCharacter"), 3);
}
