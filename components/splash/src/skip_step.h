#pragma once
// "A step that fails is skipped and the next step runs": the library's windows and classes run
// their steps through this, so that no failure leaves a handler, a timer or a show.
namespace Pellora {

template <class Step>
void skipOnFailure(Step&& step) noexcept {
    try {
        step();
    } catch (...) {}
}

} // namespace Pellora
