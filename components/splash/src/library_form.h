#pragma once
// A window of the library that a class object shows: a fixed dialog frame without a title bar,
// laid out in client pixels, counted among the library's live objects while it exists. The object
// holds it until it lets it go; a window let go while open goes when it closes.
#include <plat/ui/form.h>

#include <QPoint>

namespace Pellora {

class LibraryForm : public plat::ui::Form {
    Q_OBJECT
public:
    LibraryForm();
    ~LibraryForm() override;

    // The object lets the window go: a window that is not open goes now, an open one when it unloads.
    void releaseFromObject();
    // Where a control lies in the client area, in pixels.
    QPoint clientPos(const QWidget* control) const;

protected:
    // Places a control in the client area, in pixels.
    void place(QWidget* control, int x, int y);
    void placeLeft(QWidget* control, int x);
    // The window has unloaded; an orphan goes now.
    void finishUnload();
    bool unloaded() const { return unloaded_; }

private:
    bool held_ = true;
    bool unloaded_ = false;
};

// Design twips as whole device pixels.
int designPixels(double twips);

} // namespace Pellora
