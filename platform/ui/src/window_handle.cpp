#include <plat/ui/window_handle.h>

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace plat::ui {
namespace {
// Kept in Qt's objects rather than in this library, so that component libraries holding their
// own copy of the platform see the same numbers.
constexpr const char* kHandleProperty = "plat_ui_hwnd";
constexpr const char* kNextProperty = "plat_ui_next_hwnd";
} // namespace

int32_t windowHandle(QWidget* widget) {
    if (!widget) return 0;
    const QVariant held = widget->property(kHandleProperty);
    if (held.isValid()) return held.toInt();
    QCoreApplication* app = QCoreApplication::instance();
    // Small even numbers, as the desktop's handles are, never 0.
    const int32_t handle = app ? qMax(app->property(kNextProperty).toInt(), 0x10010) : 0x10010;
    if (app) app->setProperty(kNextProperty, handle + 2);
    widget->setProperty(kHandleProperty, handle);
    return handle;
}

QWidget* widgetFromHandle(int32_t handle) {
    if (handle == 0 || !qobject_cast<QApplication*>(QCoreApplication::instance())) return nullptr;
    for (QWidget* w : QApplication::allWidgets()) {
        const QVariant held = w->property(kHandleProperty);
        if (held.isValid() && held.toInt() == handle) return w;
    }
    return nullptr;
}

} // namespace plat::ui
