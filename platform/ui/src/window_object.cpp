/*
 * Wraps a top-level window as a scriptable object with an hWnd and an Icon member. The icon
 * picture and a closed flag live as dynamic properties on the top-level widget. ownerWindow turns
 * a Variant into an owner window. It takes a WindowObject directly, or else any object whose hWnd
 * property widgetFromHandle resolves. Every path ends at the top-level window and refuses one
 * marked closed.
 */
#include <plat/ui/window_handle.h>
#include <plat/ui/window_object.h>

#include <QVariant>

namespace plat::ui {
namespace {
// Kept on the widget itself, so that every library of the process sees the same values.
constexpr const char* kIconProperty = "plat_ui_icon_picture";
constexpr const char* kClosedProperty = "plat_ui_closed";
} // namespace

// Any widget given is replaced by its top-level window.
WindowObject::WindowObject(QWidget* window) : window_(window ? window->window() : nullptr) {}
WindowObject::~WindowObject() = default;

// A handle is numbered on the first request and stays the same afterwards.
int32_t WindowObject::hWnd() { return window_ ? windowHandle(window_) : 0; }

Variant WindowObject::Icon() { return toVariant(windowIconPicture(window_)); }

void WindowObject::setIcon(const Variant& picture) {
    // Setting an icon with no window raises ObjectNotSet.
    if (!window_) plat::raise(err::ObjectNotSet);
    setWindowIconPicture(window_, pictureFrom(picture));
}

const com::DispatchTable<WindowObject>& WindowObject::dispatchTable() {
    // The table is built once, on the first call; hWnd is registered just before defaultMember().
    static const auto table = com::DispatchTable<WindowObject>()
                                  .get("hWnd", &WindowObject::hWnd)
                                  .defaultMember()
                                  .get("Icon", &WindowObject::Icon)
                                  .set("Icon", &WindowObject::setIcon, {"value"});
    return table;
}

Variant windowObject(QWidget* window) {
    // No window gives Nothing rather than an object.
    if (!window) return Variant::nothing();
    return Variant(std::make_shared<WindowObject>(window));
}

QWidget* ownerWindow(const Variant& owner) {
    // Values that are not objects, and Nothing, name no owner.
    if (!owner.isObject() || owner.isNothing()) return nullptr;
    const ObjectRef object = owner.toObject();
    QWidget* window = nullptr;
    if (auto held = std::dynamic_pointer_cast<WindowObject>(object)) {
        window = held->window();
    } else {
        try {
            std::vector<Variant> none;
            // Any other object is asked for its hWnd property, and that number is looked up among
            // the live widgets.
            window = widgetFromHandle(object->invoke(QStringLiteral("hWnd"), CallKind::PropertyGet, none).toLong());
        } catch (...) {
            // An object that tells no window handle is no owner.
            return nullptr;
        }
    }
    if (!window) return nullptr;
    // A child widget counts through its top-level window.
    window = window->window();
    return isClosedWindow(window) ? nullptr : window;
}

PictureRef windowIconPicture(const QWidget* window) {
    if (!window) return nullptr;
    // A window with no stored picture gives an empty PictureRef.
    return window->window()->property(kIconProperty).value<PictureRef>();
}

void setWindowIconPicture(QWidget* window, const PictureRef& picture) {
    if (!window) return;
    window = window->window();
    // A null picture removes the property instead of storing an empty value.
    window->setProperty(kIconProperty, picture ? QVariant::fromValue(picture) : QVariant());
    window->setWindowIcon(picture ? picture->icon() : QIcon());
}

// A null window counts as closed.
bool isClosedWindow(const QWidget* window) { return !window || window->property(kClosedProperty).toBool(); }

void markWindowClosed(QWidget* window, bool closed) {
    // Reopening removes the property rather than storing false.
    if (window) window->setProperty(kClosedProperty, closed ? QVariant(true) : QVariant());
}

} // namespace plat::ui
