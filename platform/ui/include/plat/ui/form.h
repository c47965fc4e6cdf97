#pragma once
// Forms: top-level windows that draw like a picture box on their client area (a kept image that
// survives repaints, a scale, lines, boxes, text and pictures) with their controls over it, and
// showForm, which shows one modeless or modal, owned by another window or by none.
//
//   Form splash;                                      // a class of the library derives from it
//   splash.setFrame(FormFrame::NoTitle);              // a thin raised frame, no title bar
//   splash.setClientSize(385, 238);
//   showForm(&splash, Modality::Modeless, ownerWindow(gm_Me_Passer));
//
// Modal shows run a nested event loop until the form closes; tests script what the "user" does
// in it with FakeModalLoop (<plat/ui/fakes.h>), so that they never block.
#include <plat/base/seam.h>
#include <plat/ui/export.h>
#include <plat/ui/picture_ref.h>
#include <plat/ui/picturebox.h>

namespace plat::ui {

enum class FormFrame {
    Sizable,     // a title bar and a frame the user can drag
    FixedDialog, // a title bar and a frame of fixed size
    NoTitle,     // no title bar: a thin raised frame of the form's own, fixed size
};

enum class Modality { Modeless = 0, Modal = 1 };

class PLAT_UI_EXPORT Form : public PictureBox {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    FormFrame frame() const { return frame_; }
    void setFrame(FormFrame frame);
    // The client area's size in pixels (inside the form's own frame).
    void setClientSize(int width, int height);

    // With key preview on, the form raises keyDown and keyUp for every key pressed or released
    // in any of its controls, before the control sees it (once per key, also when the control
    // leaves the key to the form). Off (at creation), the form raises only its own keys.
    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on);

    // Whether the desktop lists the form in its task bar (at creation it does). The desktop reads
    // it as the form is shown, so a change shows from the form's next show.
    bool showInTaskbar() const { return showInTaskbar_; }
    void setShowInTaskbar(bool on) { showInTaskbar_ = on; }

    // The form's icon as a picture; null for none.
    PictureRef icon() const;
    void setIcon(const PictureRef& picture);

    // Closed for good: the form was shown and then closed. Its object may live on; it is no owner.
    bool isUnloaded() const;

signals:
    // The form is closing (by close(), its owner's end or the desktop); it never refuses.
    void closing();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void watchControls(QObject* parent);
    void watchChild(QObject* child);
    bool seenByPreview(const QKeyEvent* event) const;

    FormFrame frame_ = FormFrame::Sizable;
    bool keyPreview_ = false;
    bool showInTaskbar_ = true;
    // The key event a control last received, so that the form does not raise it a second time.
    const QEvent* previewed_ = nullptr;
    int previewedKey_ = 0;
    int previewedType_ = 0;
};

// Runs a modal form until it closes: the real loop, or a test's script.
class PLAT_UI_EXPORT ModalLoop {
public:
    virtual ~ModalLoop() = default;
    // Returns when `form` has closed (hidden or destroyed).
    virtual void run(QWidget* form) = 0;
};
PLAT_UI_EXPORT Seam<ModalLoop>& modalLoopSeam();
inline ModalLoop& modalLoop() { return modalLoopSeam().get(); }

// Shows a form. With an owner, the form stays above it (the desktop's window manager is told the
// owner before the form is mapped) and is closed when the owner goes. A modeless show returns
// once the form is painted. A modal show keeps the owner disabled (see isWindowEnabled) and every
// other window of the program from input, runs the modal loop until the form closes, then enables
// the owner again and returns. A form that has closed for good is not shown again (false).
PLAT_UI_EXPORT bool showForm(QWidget* form, Modality modality, QWidget* owner);

// Whether a window takes input: false while it is disabled itself, or while a modal form that it
// owns is shown.
PLAT_UI_EXPORT bool isWindowEnabled(const QWidget* window);

} // namespace plat::ui
