#pragma once
// Recording fakes of the kit's services for tests. Each one takes the place of the service in
// force while it lives and gives it back when it goes.
#include <plat/ui/beep.h>
#include <plat/ui/clipboard.h>
#include <plat/ui/colordialog.h>
#include <plat/ui/dragdrop.h>
#include <plat/ui/export.h>
#include <plat/ui/form.h>
#include <plat/ui/messagebox.h>
#include <plat/ui/timer.h>

#include <QCursor>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace plat::ui {

class PLAT_UI_EXPORT FakeMessageBoxes : public ScopedFake<MessageBoxes> {
public:
    struct Shown {
        QWidget* owner;
        QString text;
        int style;
        QString title;
    };
    FakeMessageBoxes() : ScopedFake(messageBoxesSeam()) {}

    // Answers given in turn; when none is left, the first button of the box (OK, Abort, Yes).
    std::deque<int> answers;
    std::vector<Shown> shown;

    int show(QWidget* owner, const QString& text, int style, const QString& title) override;
};

class PLAT_UI_EXPORT FakeColorDialogs : public ScopedFake<ColorDialogs> {
public:
    struct Asked {
        QWidget* owner;
        uint32_t initial;
        bool fullOpen;
        CustomColors customColors;
    };
    FakeColorDialogs() : ScopedFake(colorDialogsSeam()) {}

    // The answers in turn (no value: cancelled); when none is left, cancelled.
    std::deque<std::optional<uint32_t>> answers;
    // When set, the custom colours the "user" leaves in the dialog.
    std::optional<CustomColors> customAfter;
    std::vector<Asked> asked;

    std::optional<uint32_t> choose(QWidget* owner, uint32_t initial, bool fullOpen, CustomColors& custom) override;
};

class PLAT_UI_EXPORT FakeBeeper : public ScopedFake<Beeper> {
public:
    FakeBeeper() : ScopedFake(beeperSeam()) {}
    int beeps = 0;
    void beep() override { ++beeps; }
};

class PLAT_UI_EXPORT FakeClipboard : public ScopedFake<Clipboard> {
public:
    FakeClipboard() : ScopedFake(clipboardSeam()) {}

    // What was done, in order: "clear", "text", "rtf".
    QStringList calls;
    std::optional<QString> heldText;
    std::optional<QByteArray> heldRtf;

    void clear() override;
    void setText(const QString& text) override;
    void setRtf(const QByteArray& rtf) override;
    bool hasText() const override { return heldText.has_value(); }
    bool hasRtf() const override { return heldRtf.has_value(); }
    QString text() const override { return heldText.value_or(QString()); }
    QByteArray rtf() const override { return heldRtf.value_or(QByteArray()); }
};

// Timers tick only when the test moves the time on.
class PLAT_UI_EXPORT FakeTimers : public ScopedFake<TimerEngine> {
public:
    FakeTimers() : ScopedFake(timerEngineSeam()) {}
    ~FakeTimers() override;

    qint64 now() const { return now_; }
    // Moves the time on by `ms`, raising every tick that falls due, in time order.
    void advance(qint64 ms);
    int armedCount() const { return int(armed_.size()); }

    void arm(Timer& timer, int ms) override;
    void disarm(Timer& timer) override;

private:
    struct Armed {
        QPointer<Timer> timer;
        int interval;
        qint64 due;
    };
    qint64 now_ = 0;
    std::vector<Armed> armed_;
};

// Plays a drag as a script of pointer steps instead of following the mouse.
class PLAT_UI_EXPORT FakeDragEngine : public ScopedFake<DragEngine> {
public:
    struct Step {
        enum Kind { Over, Drop, Cancel } kind = Over;
        // The widget under the pointer; nullptr stands for another program.
        QWidget* widget = nullptr;
        QPoint pos;
        // The effect another program takes (widget nullptr).
        int outsideEffect = effect::Copy;
        int buttons = 1;
        int shift = 0;
    };
    // After each Over step: where the pointer was, the effect in force and the cursor shown.
    struct Frame {
        QWidget* widget;
        int effect;
        bool defaultCursor;
        QCursor cursor;
    };

    FakeDragEngine() : ScopedFake(dragEngineSeam()) {}

    std::vector<Step> script;
    std::vector<Frame> frames;
    int runs = 0;
    int lastAllowed = 0;
    QString lastText;
    QByteArray lastRtf;
    bool lastHadText = false;
    bool lastHadRtf = false;

    // Over steps go to the drop target of the widget (or its nearest parent with one), entering
    // and leaving as the target changes; Drop drops where the pointer is; Cancel (or the end of
    // the script) ends the drag with no effect.
    int run(DragSession& session) override;

    static Step over(QWidget* widget, QPoint pos = QPoint(1, 1)) { return {Step::Over, widget, pos}; }
    static Step outside(int effect = effect::Copy) { return {Step::Over, nullptr, {}, effect}; }
    static Step drop() { return {Step::Drop, nullptr, {}}; }
    static Step cancel() { return {Step::Cancel, nullptr, {}}; }
};

// Plays a modal form's life as a script instead of waiting for a person: each modal show runs
// the next script (press a button, type a key, close), and a form still open at its end is
// closed, so that a modal show never blocks a test.
class PLAT_UI_EXPORT FakeModalLoop : public ScopedFake<ModalLoop> {
public:
    using Step = std::function<void(QWidget* form)>;
    struct Run {
        QPointer<QWidget> form;
        QPointer<QWidget> owner; // the window the form stays above, if any
        bool ownerEnabled;       // isWindowEnabled(owner) while the form was up
        bool closedByScript;     // the script closed the form (not the fake at its end)
    };

    FakeModalLoop() : ScopedFake(modalLoopSeam()) {}

    // One script per modal show, in turn; with none left, the form is only closed.
    std::deque<std::vector<Step>> scripts;
    std::vector<Run> runs;

    void run(QWidget* form) override;

    // Clicks the form's button whose caption, access-key marks aside, is `caption`.
    static Step press(const QString& caption);
    // Presses and releases a key in the form's focused control (or the form).
    static Step key(int qtKey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static Step close();
};

} // namespace plat::ui
