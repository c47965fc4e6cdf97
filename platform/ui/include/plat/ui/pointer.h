#pragma once
#include <plat/ui/export.h>
// The mouse pointer of the whole program: the default, or the hourglass while it is busy.
namespace plat::ui {

enum class ScreenPointer { Default = 0, Hourglass = 11 };

PLAT_UI_EXPORT ScreenPointer screenPointer();
PLAT_UI_EXPORT void setScreenPointer(ScreenPointer pointer);

// Shows the hourglass for its lifetime (the pointer goes back to what it was).
class PLAT_UI_EXPORT WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    ScreenPointer before_;
};

} // namespace plat::ui
