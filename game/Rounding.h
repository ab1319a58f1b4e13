#pragma once

#include <cmath>
#include <cstdint>

namespace quindro {

// Whole pixels: to the nearest, a half to the even neighbour (28.5 -> 28, 321.5 -> 322).
// std::nearbyint follows the default rounding mode, which is exactly that.
inline int16_t RoundHalfEven(double v)
{
    return static_cast<int16_t>(std::nearbyint(v));
}

// Integer division with the fraction dropped, for the non-negative values the game divides.
inline int16_t IntDiv(int a, int b)
{
    return static_cast<int16_t>(a / b);
}

} // namespace quindro
