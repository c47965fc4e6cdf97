#include <plat/ui/form.h>

#include "x11.h"
#include <plat/ui/display.h>
#include <plat/ui/picture.h>
#include <plat/ui/window_object.h>

#include <QApplication>
#include <QChildEvent>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace plat::ui {
namespace {

// How many modal forms a window owns right now, kept on the window for every library to see.
constexpr const char* kModalDepthProperty = "plat_ui_modal_owned";
// Set on a plain window that became a dialog for Qt so that it could be owned (see makeOwnable).
constexpr const char* kOwnedPlainProperty = "plat_ui_owned_plain";

int modalDepth(const QWidget* window) { return window ? window->property(kModalDepthProperty).toInt() : 0; }
void setModalDepth(QWidget* window, int depth) {
    window->setProperty(kModalDepthProperty, depth > 0 ? QVariant(depth) : QVariant());
}

// Qt names a window's owner to the window manager (WM_TRANSIENT_FOR) only for windows of the
// dialog kinds, and takes the name away from any other window as it maps it. A plain window that
// is shown with an owner becomes a dialog for Qt, keeping the title-bar buttons it has (its flags
// hold them); the window manager is still told it is a plain window, so its frame stays the same.
void makeOwnable(QWidget* form) {
    const Qt::WindowFlags flags = form->windowFlags();
    if ((flags & Qt::WindowType_Mask) == Qt::Window) {
        form->setWindowFlags((flags & ~Qt::WindowType_Mask) | Qt::Dialog);
        form->setProperty(kOwnedPlainProperty, true);
    }
    form->winId();
    if (form->property(kOwnedPlainProperty).toBool()) detail::removeWindowType(form, "_NET_WM_WINDOW_TYPE_DIALOG");
}

bool isKeyEvent(const QEvent* e) { return e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease; }

// Ends a loop when the form it watches hides (a form hides as it closes) or is destroyed.
class HideWatcher final : public QObject {
public:
    HideWatcher(QWidget* form, QEventLoop* loop) : loop_(loop) {
        form->installEventFilter(this);
        connect(form, &QObject::destroyed, loop, &QEventLoop::quit);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide) loop_->quit();
        return false;
    }

private:
    QEventLoop* loop_;
};

class EventLoopRunner final : public ModalLoop {
public:
    void run(QWidget* form) override {
        if (!form->isVisible()) return;
        if (reportUnseenWindow(form->windowTitle())) {
            form->close();
            return;
        }
        QEventLoop loop;
        HideWatcher watcher(form, &loop);
        loop.exec(QEventLoop::DialogExec);
    }
};

} // namespace

Seam<ModalLoop>& modalLoopSeam() { return seamOf<ModalLoop, EventLoopRunner>(); }

Form::Form(QWidget* parent) : PictureBox(parent) {
    setWindowFlag(Qt::Window, true);
    setBorder(false);
    setFocusPolicy(Qt::NoFocus);
    watchControls(this);
}

Form::~Form() = default;

void Form::setFrame(FormFrame frame) {
    frame_ = frame;
    const bool visible = isVisible();
    Qt::WindowFlags flags = Qt::Window;
    switch (frame) {
    case FormFrame::Sizable: setFrameStyle(QFrame::NoFrame); break;
    case FormFrame::FixedDialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        setFrameStyle(QFrame::NoFrame);
        break;
    case FormFrame::NoTitle:
        flags = Qt::Window | Qt::FramelessWindowHint;
        // The desktop draws no frame for it: the form draws its own thin raised one.
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        setLineWidth(1);
        break;
    }
    setWindowFlags(flags);
    setProperty(kOwnedPlainProperty, QVariant());
    if (visible) show();
    emit scaleChanged();
}

void Form::setClientSize(int width, int height) {
    // The contents margins hold the form's own frame.
    const QMargins m = contentsMargins();
    resize(width + m.left() + m.right(), height + m.top() + m.bottom());
    if (frame_ != FormFrame::Sizable) setFixedSize(size());
}

void Form::setKeyPreview(bool on) { keyPreview_ = on; }

// Every control placed on the form, now or later, is watched for keys and for controls of its own.
void Form::watchControls(QObject* parent) {
    for (QObject* child : parent->children()) watchChild(child);
}

void Form::watchChild(QObject* child) {
    if (!child->isWidgetType()) return;
    child->removeEventFilter(this);
    child->installEventFilter(this);
    watchControls(child);
}

void Form::childEvent(QChildEvent* event) {
    PictureBox::childEvent(event);
    if (event->type() == QEvent::ChildAdded) watchChild(event->child());
}

bool Form::seenByPreview(const QKeyEvent* event) const {
    return event == previewed_ && event->type() == previewedType_ && event->key() == previewedKey_;
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded) watchChild(static_cast<QChildEvent*>(event)->child());
    // Keys meant for a control reach the form through the preview alone, never after the control.
    if (isKeyEvent(event) && watched != this) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!seenByPreview(key)) {
            previewed_ = key;
            previewedKey_ = key->key();
            previewedType_ = key->type();
            // Forgotten once the event has gone its way, so that a later event at the same address counts.
            QTimer::singleShot(0, this, [this, key] {
                if (previewed_ == key) previewed_ = nullptr;
            });
            if (keyPreview_ && key->type() == QEvent::KeyPress)
                PictureBox::keyPressEvent(key);
            else if (keyPreview_)
                PictureBox::keyReleaseEvent(key);
        }
    }
    return PictureBox::eventFilter(watched, event);
}

void Form::keyPressEvent(QKeyEvent* event) {
    if (!seenByPreview(event)) PictureBox::keyPressEvent(event);
}

void Form::keyReleaseEvent(QKeyEvent* event) {
    if (!seenByPreview(event)) PictureBox::keyReleaseEvent(event);
}

void Form::closeEvent(QCloseEvent* event) {
    emit closing();
    markWindowClosed(this, true);
    event->accept();
}

void Form::showEvent(QShowEvent* event) {
    // Before the window is mapped, where the desktop's window manager looks for it.
    if (!event->spontaneous() && !showInTaskbar_) detail::addInitialWindowState(this, "_NET_WM_STATE_SKIP_TASKBAR");
    PictureBox::showEvent(event);
}

PictureRef Form::icon() const { return windowIconPicture(this); }
void Form::setIcon(const PictureRef& picture) { setWindowIconPicture(this, picture); }
bool Form::isUnloaded() const { return isClosedWindow(this); }

bool showForm(QWidget* form, Modality modality, QWidget* owner) {
    if (!form) return false;
    form = form->window();
    if (isClosedWindow(form)) return false;
    if (owner) owner = owner->window();
    if (owner == form) owner = nullptr;
    if (owner) {
        // The desktop keeps an owned window above its owner; the owner's end closes it.
        owner->winId();
        makeOwnable(form);
        form->windowHandle()->setTransientParent(owner->windowHandle());
        QObject::connect(owner, &QObject::destroyed, form, &QWidget::close, Qt::UniqueConnection);
    }
    if (modality == Modality::Modeless) {
        form->show();
        form->raise();
        form->activateWindow();
        // Returns once the form is on the screen.
        QCoreApplication::sendPostedEvents(form);
        form->repaint();
        return true;
    }

    QPointer<QWidget> keptOwner(owner);
    if (owner) setModalDepth(owner, modalDepth(owner) + 1);
    form->setWindowModality(Qt::ApplicationModal);
    form->show();
    form->raise();
    form->activateWindow();
    QCoreApplication::sendPostedEvents(form);
    form->repaint();
    // The owner takes input again however the loop ends, a failure inside it included.
    struct OwnerBack {
        QPointer<QWidget> owner;
        ~OwnerBack() {
            if (!owner) return;
            setModalDepth(owner, modalDepth(owner) - 1);
            if (modalDepth(owner) == 0) owner->activateWindow();
        }
    } ownerBack{keptOwner};
    modalLoop().run(form);
    return true;
}

bool isWindowEnabled(const QWidget* window) {
    if (!window) return false;
    return window->isEnabled() && modalDepth(window->window()) == 0;
}

} // namespace plat::ui
