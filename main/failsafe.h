#pragma once
// Handlers and routines of the main program skip a step that fails and go on: no exception ever
// leaves an event handler, a slot or a timer.
#include <utility>

namespace failsafe {

// Runs one step; a failure ends that step only. Returns whether it ran to its end.
template <class F>
bool run(F&& step) noexcept {
    try {
        std::forward<F>(step)();
        return true;
    } catch (...) {
        return false;
    }
}

// A slot that calls obj->member(args...) as one failsafe step.
template <class C, class... Args>
auto guard(C* obj, void (C::*member)(Args...)) {
    return [obj, member](Args... args) { run([&] { (obj->*member)(args...); }); };
}

} // namespace failsafe
