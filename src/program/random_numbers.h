#pragma once
// The one pseudo-random generator of control programs ("Zufallswert", and the
// output of "Ausgang Zufallswert"). Uniform results.
#include <cstdint>

namespace movrant {

// Seeds the generator from the high-resolution clock.
void ReseedRandom();

// A uniform random value 0 .. 2^bits - 1 (bits 1..32) from the current state.
std::uint32_t RandomBits(int bits);

}  // namespace movrant
