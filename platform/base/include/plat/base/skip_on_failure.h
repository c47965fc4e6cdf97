#pragma once
// A step that fails is skipped and the next one runs: the shape of the load and event sequences
// whose steps must not stop one another (a failing step leaves only its own part undone).
namespace plat {

template <class Step>
void skipOnFailure(Step&& step) noexcept {
    try {
        step();
    } catch (...) {}
}

} // namespace plat
