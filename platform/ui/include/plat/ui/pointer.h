#pragma once
#include <plat/ui/export.h>
// The mouse pointer of the whole program: the default, or a busy pointer while it works: the
// hourglass, or the arrow with the hourglass (the program works and still takes input).
namespace plat::ui {

enum class ScreenPointer { Default = 0, Hourglass = 11, ArrowHourglass = 13 };

PLAT_UI_EXPORT ScreenPointer screenPointer();
PLAT_UI_EXPORT void setScreenPointer(ScreenPointer pointer);

// Shows a busy pointer for its lifetime (the pointer goes back to what it was).
class PLAT_UI_EXPORT WaitCursor {
public:
    explicit WaitCursor(ScreenPointer busy = ScreenPointer::Hourglass);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    ScreenPointer before_;
};

} // namespace plat::ui
