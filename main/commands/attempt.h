#pragma once
// Every step of a command runs on its own: a step that fails is skipped and the command goes on
// with the next one. No exception leaves a handler.
#include <utility>

namespace commands {

template <class F>
bool attempt(F&& step) noexcept {
    try {
        std::forward<F>(step)();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace commands
