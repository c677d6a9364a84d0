#pragma once

#include <cstdint>

#include <QSize>

namespace lumipane {

// part / whole * 100 in 80-bit extended precision, rounded half to even; a whole of 0 counts as 1.
std::int32_t percentOf(std::int32_t part, std::int32_t whole);

// value * percent as a wrapping 32-bit product, / 100, rounded half to even.
std::int32_t applyPercent(std::int32_t value, std::int32_t percent);

// A picture shrunk by whole percentages to fit the room, the height first, then the width; one
// that fits keeps its size. A whole percentage cannot shrink a picture to less than half a
// percent, as a metafile of millions of pixels needs: the picture would vanish, or come out at
// any size once the 32-bit products wrap. Such a picture is fitted by the exact ratio instead,
// at least a pixel each way.
QSize fitByWholePercent(QSize natural, QSize room);

} // namespace lumipane
