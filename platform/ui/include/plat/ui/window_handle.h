#pragma once
// Window handles: a 32-bit number for a widget, as callers pass windows across the component
// boundary ("the dialog's owner window"). Every library of the process agrees on the numbers.
#include <cstdint>
#include <plat/ui/export.h>

class QWidget;

namespace plat::ui {

// The widget's handle, given on first request; 0 for none.
PLAT_UI_EXPORT int32_t windowHandle(QWidget* widget);
// The living widget with that handle, or null.
PLAT_UI_EXPORT QWidget* widgetFromHandle(int32_t handle);

} // namespace plat::ui
