#include "program/random_numbers.h"

#include <chrono>

namespace movrant {
namespace {

// Touched on the UI thread only, like the rest of the interpreter.
std::uint64_t gState = 0x9E3779B97F4A7C15u;

// SplitMix64: seeding is one store, so re-seeding on every operand costs
// nothing, and consecutive seeds that differ in one bit give unrelated draws.
std::uint64_t Next() {
    std::uint64_t z = (gState += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
}

}  // namespace

void ReseedRandom() {
    gState = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

std::uint32_t RandomBits(int bits) { return static_cast<std::uint32_t>(Next() >> (64 - bits)); }

}  // namespace movrant
