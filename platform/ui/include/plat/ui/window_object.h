#pragma once
// Windows as objects that callers hand across the component runtime: a window object tells its
// window's handle (hWnd) and holds its icon as a picture; ownerWindow turns what a caller passed
// as the owner of a window it asks for (the field gm_Me_Passer of the classes that show
// windows) into that owner, or none.
//
//   Variant me = windowObject(mainWindow);                 // the caller: its own window
//   QWidget* owner = ownerWindow(me);                        // the component: mainWindow
//   ownerWindow(int32_t(0x10010)) == nullptr                  // a number is no owner
#include <plat/base/variant.h>
#include <plat/com/dispatch_table.h>
#include <plat/ui/picture.h>

#include <QPointer>
#include <QWidget>
#include <plat/ui/export.h>

namespace plat::ui {

// A window as an object. Members by name: hWnd (the default member; 0 once the window is gone),
// Icon (get, and set by reference with a picture or Nothing).
class PLAT_UI_EXPORT WindowObject final : public com::Dispatch<WindowObject> {
public:
    explicit WindowObject(QWidget* window);
    ~WindowObject() override;

    // The window; null once it is destroyed.
    QWidget* window() const { return window_; }

    int32_t hWnd();
    Variant Icon();
    void setIcon(const Variant& picture);
    static const com::DispatchTable<WindowObject>& dispatchTable();

private:
    QPointer<QWidget> window_;
};

// The object of a widget's top-level window, as a Variant; Nothing for null.
PLAT_UI_EXPORT Variant windowObject(QWidget* window);

// The owner window a caller passed: the top-level window of a window object, or of any object
// that tells a window's handle by the name hWnd (a form of another library). None (null) for an
// empty field, Nothing, a value that is not an object (a number, a text), an object that is no
// window, and a window that has closed or is gone.
PLAT_UI_EXPORT QWidget* ownerWindow(const Variant& owner);

// A window's icon as a picture (null when none was given this way); setting it also sets the
// icon the desktop shows. Null clears it.
PLAT_UI_EXPORT PictureRef windowIconPicture(const QWidget* window);
PLAT_UI_EXPORT void setWindowIconPicture(QWidget* window, const PictureRef& picture);

// A window that has closed for good (a form unloaded), though its object may live on, owns
// nothing and is owned by nothing. Forms mark themselves; other windows count as closed once gone.
PLAT_UI_EXPORT bool isClosedWindow(const QWidget* window);
PLAT_UI_EXPORT void markWindowClosed(QWidget* window, bool closed);

} // namespace plat::ui
