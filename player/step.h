#pragma once
// Most of the window's handlers run each step with its failure ignored: a step that fails is
// skipped without a message and the handler goes on with the next one.

#include <exception>
#include <utility>

namespace tarvina {

template <class F>
void step(F&& f) noexcept {
    try {
        std::forward<F>(f)();
    } catch (...) {
    }
}

// A decision whose condition may fail: when it cannot be evaluated, the given branch is taken.
template <class F>
bool condition(F&& f, bool onFailure) noexcept {
    try {
        return std::forward<F>(f)();
    } catch (...) {
        return onFailure;
    }
}

}  // namespace tarvina
