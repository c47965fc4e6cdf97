#pragma once
// The mouse pointer of the whole program: the default, or the hourglass while it is busy.
namespace plat::ui {

enum class ScreenPointer { Default = 0, Hourglass = 11 };

ScreenPointer screenPointer();
void setScreenPointer(ScreenPointer pointer);

// Shows the hourglass for its lifetime (the pointer goes back to what it was).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    ScreenPointer before_;
};

} // namespace plat::ui
