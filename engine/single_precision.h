#pragma once

#include <cfloat>
#include <cmath>
#include <limits>

namespace zelbora {

// A double rounded to single precision as IEEE narrowing does, overflowing to
// infinity. A plain cast of a double beyond the float range is undefined
// behaviour in C++, and the gauge ranges come from whatever the user typed.
inline float ToSingle(double value)
{
    // Halfway between FLT_MAX and the next power of two rounds away, to infinity.
    constexpr double overflow = double(FLT_MAX) + 0x1p103;
    if (value >= overflow) {
        return std::numeric_limits<float>::infinity();
    }
    if (value <= -overflow) {
        return -std::numeric_limits<float>::infinity();
    }
    if (std::fabs(value) > double(FLT_MAX)) {
        return std::copysign(FLT_MAX, float(value > 0 ? 1 : -1));
    }
    return static_cast<float>(value);
}

} // namespace zelbora
