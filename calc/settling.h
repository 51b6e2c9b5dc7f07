#pragma once

#include "calc/extended_precision.h"

// The settling band around the final value, in percent of it: the window's
// band, and the analysis's unless told otherwise.
inline constexpr double settlingBandPercent = 5;

// The response counts as settled when the output last left the band more
// than five steps before the end of the run.
inline bool responseSettled(float settlingTime, float endTime, float dt)
{
    return 5.0f * Extended(dt) < Extended(endTime) - settlingTime;
}
