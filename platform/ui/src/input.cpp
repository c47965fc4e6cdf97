/*
 * Translates Qt mouse buttons, modifiers and key codes into the numeric button, shiftkey and
 * virtual-key codes, and emulates a left button for widgets. InputWatch, made on first use and
 * installed as an application-wide event filter, keeps the last pointer position seen and the
 * widget holding an emulated press. injectButton posts a press or release at that position and
 * sets or clears the holder. captureHolder prefers that holder over Qt's mouse grabber, and
 * releaseCapture clears it and drops any pending posted button events.
 */
#include <plat/ui/input.h>
#include <plat/ui/units.h>

#include <QCoreApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleHints>
#include <QWidget>

namespace plat::ui {

int buttonCode(Qt::MouseButton b) {
    switch (b) {
    case Qt::LeftButton: return button::Left;
    case Qt::RightButton: return button::Right;
    case Qt::MiddleButton: return button::Middle;
    // Any other button, such as side buttons, maps to 0.
    default: return 0;
    }
}

int buttonsCode(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? button::Left : 0) | (b & Qt::RightButton ? button::Right : 0) |
           (b & Qt::MiddleButton ? button::Middle : 0);
}

int shiftCode(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? shiftkey::Shift : 0) | (m & Qt::ControlModifier ? shiftkey::Ctrl : 0) |
           (m & Qt::AltModifier ? shiftkey::Alt : 0);
}

int keyCode(int k) {
    // Letters and digits keep their Qt value, which equals the character code: Key_A is 65.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k; // same numbers
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
    // Function keys count up from 112: F1 is 112 and F12 is 123.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return 112 + (k - Qt::Key_F1);
    struct Pair {
        int qt;
        int vk;
    };
    static constexpr Pair table[] = {
        {Qt::Key_Backspace, 8},
        {Qt::Key_Tab, 9},
        {Qt::Key_Backtab, 9},
        {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13},
        {Qt::Key_Enter, 13},
        {Qt::Key_Shift, 16},
        {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18},
        {Qt::Key_Pause, 19},
        {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27},
        {Qt::Key_Space, 32},
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Print, 44},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_Meta, 91},
        {Qt::Key_Menu, 93},
        {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
        // Punctuation keys of a US keyboard, shifted or not.
        {Qt::Key_Semicolon, 186},
        {Qt::Key_Colon, 186},
        {Qt::Key_Equal, 187},
        {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188},
        {Qt::Key_Less, 188},
        {Qt::Key_Minus, 189},
        {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190},
        {Qt::Key_Greater, 190},
        {Qt::Key_Slash, 191},
        {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192},
        {Qt::Key_AsciiTilde, 192},
        {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219},
        {Qt::Key_Backslash, 220},
        {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221},
        {Qt::Key_BraceRight, 221},
        {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222},
        // Shifted digits.
        {Qt::Key_Exclam, 49},
        {Qt::Key_At, 50},
        {Qt::Key_NumberSign, 51},
        {Qt::Key_Dollar, 52},
        {Qt::Key_Percent, 53},
        {Qt::Key_AsciiCircum, 54},
        {Qt::Key_Ampersand, 55},
        {Qt::Key_Asterisk, 56},
        {Qt::Key_ParenLeft, 57},
        {Qt::Key_ParenRight, 48},
    };
    // Linear search, and a key not in the table gives 0; shifted and unshifted punctuation share
    // one code because the code names the physical key.
    for (const Pair& p : table)
        if (p.qt == k) return p.vk;
    return 0;
}

int keyCode(const QKeyEvent* e) {
    const int k = e->key();
    // Keypad keys get their own codes: keypad 5 gives 96 + 5 = 101, and the keypad operators get
    // 106, 107, 109, 110 and 111. Without the keypad flag, the same keys fall through to the main
    // table.
    if (e->modifiers() & Qt::KeypadModifier) {
        if (k >= Qt::Key_0 && k <= Qt::Key_9) return 96 + (k - Qt::Key_0);
        switch (k) {
        case Qt::Key_Asterisk: return 106;
        case Qt::Key_Plus: return 107;
        case Qt::Key_Minus: return 109;
        case Qt::Key_Period: return 110;
        case Qt::Key_Slash: return 111;
        default: break;
        }
    }
    return keyCode(k);
}

} // namespace plat::ui

// Emulated input -------------------------------------------------------------------------------

namespace plat::ui {
namespace {

// Keeps the pointer's last screen position from every mouse event the program sees, and turns a
// leave of the emulated capture holder into a move at the pointer.
class InputWatch : public QObject {
public:
    static InputWatch& get() {
        // Created once and never deleted, so the filter stays installed for the program's life; a
        // QCoreApplication must exist at the first call.
        static InputWatch* watch = [] {
            auto* w = new InputWatch;
            QCoreApplication::instance()->installEventFilter(w);
            return w;
        }();
        return *watch;
    }

    // Last global pointer position seen; it is meaningful only once known is true.
    QPoint pointer;
    bool known = false;
    // Widget that got an emulated press and has not yet been released; QPointer becomes null if
    // that widget is destroyed.
    QPointer<QWidget> holder;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // Only events from the window system update the position, so events posted or sent
            // from here do not feed back into it.
            if (event->spontaneous()) remember(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
            // A left-button release arriving at the holder also ends the emulated hold.
            if (event->type() == QEvent::MouseButtonRelease && watched == holder &&
                static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                holder = nullptr;
            break;
        case QEvent::Enter: remember(static_cast<QEnterEvent*>(event)->globalPosition().toPoint()); break;
        case QEvent::Leave:
            // When the pointer leaves the holder, a move with the left button held is sent to it
            // at once, so it keeps seeing the drag outside its bounds as if it had grabbed the
            // mouse.
            if (watched == holder && holder) {
                QWidget* w = holder;
                const QPoint at = pointerPos();
                QMouseEvent move(QEvent::MouseMove, w->mapFromGlobal(QPointF(at)), QPointF(at), Qt::NoButton,
                                 Qt::LeftButton, QGuiApplication::keyboardModifiers());
                QCoreApplication::sendEvent(w, &move);
            }
            break;
        default: break;
        }
        // Never filters anything out: every event still reaches its target.
        return false;
    }

private:
    void remember(QPoint at) {
        pointer = at;
        known = true;
    }
};

} // namespace

QPoint pointerPos() {
    const InputWatch& w = InputWatch::get();
    // Falls back to the cursor position until a mouse event has been seen.
    return w.known ? w.pointer : QCursor::pos();
}

void injectButton(QWidget* surface, bool down) {
    if (!surface) return;
    InputWatch& w = InputWatch::get();
    const QPoint at = pointerPos();
    const QPointF local = surface->mapFromGlobal(QPointF(at));
    auto* event =
        new QMouseEvent(down ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, local, QPointF(at),
                        Qt::LeftButton, down ? Qt::LeftButton : Qt::NoButton, QGuiApplication::keyboardModifiers());
    // Posted rather than sent, so it arrives through the event loop, and releaseCapture can still
    // remove it before then.
    QCoreApplication::postEvent(surface, event);
    // A press makes the surface the holder; a release clears the holder only if it was this
    // surface.
    if (down)
        w.holder = surface;
    else if (w.holder == surface)
        w.holder = nullptr;
}

QWidget* captureHolder() {
    if (QWidget* held = InputWatch::get().holder) return held;
    // Without an emulated hold, this is the widget Qt reports as grabbing the mouse, which may be
    // null.
    return QWidget::mouseGrabber();
}

void releaseCapture(QWidget* surface) {
    if (!surface) return;
    InputWatch& w = InputWatch::get();
    if (w.holder == surface) w.holder = nullptr;
    QCoreApplication::removePostedEvents(surface, QEvent::MouseButtonPress);
    QCoreApplication::removePostedEvents(surface, QEvent::MouseButtonRelease);
}

// Qt's drag start distance, given in pixels, converted to twips.
double dragDistanceTwips() { return pixelsToTwips(QGuiApplication::styleHints()->startDragDistance()); }

} // namespace plat::ui
