#pragma once

#include <cstdint>

namespace lumipane {

// part / whole * 100 in 80-bit extended precision, rounded half to even; a whole of 0 counts as 1.
std::int32_t percentOf(std::int32_t part, std::int32_t whole);

// value * percent as a wrapping 32-bit product, / 100, rounded half to even.
std::int32_t applyPercent(std::int32_t value, std::int32_t percent);

} // namespace lumipane
