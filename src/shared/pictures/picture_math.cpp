#include "shared/pictures/picture_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace lumipane {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
    "the percentage arithmetic needs the 80-bit extended format");

// rint() rounds in the current mode, which is round-half-even unless someone changed it;
// do it explicitly so a changed floating-point environment cannot move a tie.
std::int32_t roundHalfEven(long double x)
{
    long double whole = std::floor(x);
    const long double fraction = x - whole;
    if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0.0L))
        whole += 1.0L;
    constexpr long double lo = std::numeric_limits<std::int32_t>::min();
    constexpr long double hi = std::numeric_limits<std::int32_t>::max();
    if (whole < lo)
        return std::numeric_limits<std::int32_t>::min();
    if (whole > hi)
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(whole);
}

} // namespace

std::int32_t percentOf(std::int32_t part, std::int32_t whole)
{
    if (whole == 0)
        whole = 1;
    const long double quotient = static_cast<long double>(part) / static_cast<long double>(whole);
    return roundHalfEven(quotient * 100.0L);
}

std::int32_t applyPercent(std::int32_t value, std::int32_t percent)
{
    // The product wraps like the original 32-bit multiplication, without signed overflow.
    const auto product = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(value) * static_cast<std::uint32_t>(percent));
    return roundHalfEven(static_cast<long double>(product) / 100.0L);
}

QSize fitByWholePercent(QSize natural, QSize room)
{
    int w = natural.width();
    int h = natural.height();
    if (h > room.height()) {
        w = applyPercent(w, percentOf(room.height(), h));
        h = room.height();
    }
    if (w > room.width()) {
        h = applyPercent(h, percentOf(room.width(), w));
        w = room.width();
    }
    const bool lost = w < 1 || h < 1 || w > room.width() || h > room.height();
    if (!lost || room.isEmpty() || natural.isEmpty())
        return { w, h };
    const double ratio = std::min(
        double(room.width()) / natural.width(), double(room.height()) / natural.height());
    return { std::clamp(int(std::lround(natural.width() * ratio)), 1, room.width()),
        std::clamp(int(std::lround(natural.height() * ratio)), 1, room.height()) };
}

} // namespace lumipane
