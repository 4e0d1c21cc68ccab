#pragma once
// A time limit on the steady clock, counted down for poll() and its kind.
#include <chrono>

namespace movrant::hw {

// The point `ms` milliseconds from now.
inline std::chrono::steady_clock::time_point DeadlineIn(int ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

// Whole milliseconds until `deadline`; 0 once it has passed.
inline int MsLeft(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace movrant::hw
