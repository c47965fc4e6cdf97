/*
 * These versions of message boxes, colour dialogs, clipboard, timers, drag engine and modal loop
 * record each call in public lists and answer from queues filled in advance. FakeTimers keeps a
 * virtual clock that only advance moves, and fires due timers in time order. FakeDragEngine walks
 * a scripted series of steps, sending enter, over, leave and drop to drop targets. FakeModalLoop
 * runs a queued script against a form and closes the form if it is still open afterwards.
 */
#include <plat/ui/fakes.h>

#include <plat/ui/label.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace plat::ui {

int FakeMessageBoxes::show(QWidget* owner, const QString& text, int style, const QString& title) {
    shown.push_back({owner, text, style, title});
    // Queued answers are used first, in order. With none left, the result depends on style & 0x0F.
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    switch (style & 0x0F) {
    case mb::AbortRetryIgnore: return mb::Abort;
    case mb::YesNo: return mb::Yes;
    default: return mb::Ok;
    }
}

std::optional<uint32_t> FakeColorDialogs::choose(QWidget* owner, uint32_t initial, bool fullOpen,
                                                 CustomColors& custom) {
    // The custom colours are recorded before customAfter overwrites them.
    asked.push_back({owner, initial, fullOpen, custom});
    if (customAfter) custom = *customAfter;
    if (answers.empty()) return std::nullopt;
    const auto a = answers.front();
    answers.pop_front();
    return a;
}

void FakeClipboard::clear() {
    calls << QStringLiteral("clear");
    heldText.reset();
    heldRtf.reset();
}

void FakeClipboard::setText(const QString& text) {
    calls << QStringLiteral("text");
    heldText = text;
}

void FakeClipboard::setRtf(const QByteArray& rtf) {
    calls << QStringLiteral("rtf");
    heldRtf = rtf;
}

FakeTimers::~FakeTimers() {
    // Each timer still armed drops its link to this engine, so its destructor does not call back
    // into it.
    for (Armed& a : armed_)
        if (a.timer) forget(*a.timer);
}

void FakeTimers::arm(Timer& timer, int ms) {
    // Re-arming replaces any earlier entry. The first tick is due one interval from now.
    disarm(timer);
    armed_.push_back({&timer, ms, now_ + ms});
}

void FakeTimers::disarm(Timer& timer) {
    armed_.erase(std::remove_if(armed_.begin(), armed_.end(), [&](const Armed& a) { return a.timer == &timer; }),
                 armed_.end());
}

void FakeTimers::advance(qint64 ms) {
    const qint64 end = now_ + ms;
    for (;;) {
        // The earliest tick due by the end; a handler may arm, disarm or delete timers.
        auto next = std::min_element(armed_.begin(), armed_.end(),
                                     [](const Armed& a, const Armed& b) { return a.due < b.due; });
        // Ticks due exactly at the end still fire.
        if (next == armed_.end() || next->due > end) break;
        now_ = next->due;
        QPointer<Timer> t = next->timer;
        // The next due time is advanced before firing because the handler may erase this entry and
        // invalidate next. For example, a 100 ms timer advanced by 250 fires at 100 and at 200,
        // leaving now at 250 and the next tick due at 300.
        next->due += next->interval;
        if (t) t->fire();
        // Entries whose timer was deleted during the handler are dropped.
        armed_.erase(std::remove_if(armed_.begin(), armed_.end(), [](const Armed& a) { return !a.timer; }),
                     armed_.end());
    }
    now_ = end;
}

int FakeDragEngine::run(DragSession& s) {
    ++runs;
    lastAllowed = s.allowedEffects();
    lastHadText = s.data().hasText();
    lastHadRtf = s.data().hasRtf();
    lastText = s.data().text();
    lastRtf = s.data().rtf();
    frames.clear();

    DropTarget* target = nullptr; // ours under the pointer
    bool outside = false;
    int eff = effect::None;
    QPointF targetPos;
    Step last;
    auto leave = [&] {
        // Leave carries the buttons and shift of the last step.
        if (target) target->over(s.data(), effect::None, targetPos, last.buttons, last.shift, DragState::Leave);
        target = nullptr;
    };

    for (const Step& step : script) {
        if (step.kind == Step::Cancel) {
            leave();
            return effect::None;
        }
        if (step.kind == Step::Drop) {
            // A drop outside our widgets returns the last effect computed from outsideEffect.
            if (outside) return eff;
            if (target && eff != effect::None) {
                const int taken = target->drop(s.data(), eff, targetPos, step.buttons, step.shift);
                // The target's result is masked to the effects the session allows.
                return taken & s.allowedEffects();
            }
            leave();
            return effect::None;
        }
        DropTarget* now = step.widget ? DropTarget::of(step.widget) : nullptr;
        const int proposed = proposedEffect(s.allowedEffects(), step.shift);
        if (now != target) leave();
        // Enter is sent whenever the target changes, after a Leave to the old target. Over is sent
        // while the target stays the same.
        const DragState state = now && now == target ? DragState::Over : DragState::Enter;
        target = now;
        outside = step.widget == nullptr;
        last = step;
        if (target) {
            // The position is mapped from the step's widget into the target widget's coordinates.
            targetPos = step.widget->mapTo(target->widget(), QPointF(step.pos));
            eff = target->over(s.data(), proposed, targetPos, step.buttons, step.shift, state) & s.allowedEffects();
        } else if (outside) {
            eff = step.outsideEffect & s.allowedEffects();
        } else {
            eff = effect::None; // a widget of ours that takes no drops
        }
        // frames records each effect, with a cursor only when feedback asks for one instead of the
        // default.
        const bool useDefault = s.feedback(eff);
        frames.push_back({step.widget, eff, useDefault, useDefault ? QCursor() : s.cursor(eff)});
    }
    // A script that ends without a drop or cancel leaves the target and reports no effect.
    leave();
    return effect::None;
}

void FakeModalLoop::run(QWidget* form) {
    Run r{form, nullptr, true, false};
    // The owner is the top-level widget whose window is the form's transient parent, or null if
    // there is none.
    if (QWindow* parent = form->windowHandle() ? form->windowHandle()->transientParent() : nullptr) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowHandle() == parent) r.owner = w;
    }
    r.ownerEnabled = isWindowEnabled(r.owner);
    std::vector<Step> script;
    if (!scripts.empty()) {
        // Each run takes the next queued script. With none queued, the script is empty and the
        // form is closed at once.
        script = std::move(scripts.front());
        scripts.pop_front();
    }
    QPointer<QWidget> watched(form);
    for (const Step& step : script) {
        if (!watched || !watched->isVisible()) break;
        step(watched);
        // Events posted by a step are delivered before the next step checks the form.
        QCoreApplication::sendPostedEvents();
    }
    // This is true when the form was deleted or hidden by the script itself, before the loop
    // closes it.
    r.closedByScript = !watched || !watched->isVisible();
    if (watched && watched->isVisible()) watched->close();
    runs.push_back(r);
}

FakeModalLoop::Step FakeModalLoop::press(const QString& caption) {
    return [caption](QWidget* form) {
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>()) {
            // Access keys are removed before captions are compared. The first visible, enabled
            // match is clicked; with no match, the step does nothing.
            if (withoutAccessKeys(b->text()) == caption && b->isVisible() && b->isEnabled()) {
                b->click();
                return;
            }
        }
    };
}

FakeModalLoop::Step FakeModalLoop::key(int qtKey, Qt::KeyboardModifiers modifiers) {
    return [qtKey, modifiers](QWidget* form) {
        // The key goes to the focused child, or to the form itself when nothing has focus.
        QWidget* target = form->focusWidget() ? form->focusWidget() : form;
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, modifiers);
        QApplication::sendEvent(target, &release);
    };
}

FakeModalLoop::Step FakeModalLoop::close() {
    return [](QWidget* form) { form->close(); };
}

} // namespace plat::ui
