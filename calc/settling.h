#pragma once

#include <algorithm>

#include "calc/extended_precision.h"

// The settling band around the final value, in percent of it: the window's
// band, and the analysis's unless told otherwise.
inline constexpr double settlingBandPercent = 5;

// The band's edges around the quotient b3/a3, taken in extended precision
// and not rounded before it is widened: 1 ± 0,05 are the doubles 1,05 and
// 0,95. Each edge is rounded to single precision once, where it is stored.
inline Extended upperBandEdge(Extended gain, double bandPercent)
{
    return gain * (1 + bandPercent / 100);
}

inline Extended lowerBandEdge(Extended gain, double bandPercent)
{
    return gain * (1 - bandPercent / 100);
}

// The band as the run tests an output against it: outside when below the
// lower stored edge or above the upper one. For a negative gain the upper
// edge lies below the lower one, so the test takes them in order.
class SettlingBand {
public:
    SettlingBand(float upper, float lower) : low_(std::min(lower, upper)), high_(std::max(lower, upper)) {}

    bool outside(float y) const { return y < low_ || y > high_; }
    float low() const { return low_; }
    float high() const { return high_; }

private:
    float low_, high_;
};

// The response counts as settled when the output last left the band more
// than five steps before the end of the run.
inline bool responseSettled(float settlingTime, float endTime, float dt)
{
    return 5.0f * Extended(dt) < Extended(endTime) - settlingTime;
}
