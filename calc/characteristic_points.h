#pragma once

#include <optional>

// A point of a response where a chart marks it.
struct MarkedPoint {
    double t = 0, y = 0;
};

// The usual figures of a step response as points on the curve they were
// found on, for a chart to mark: each absent where it does not exist (an
// unstable system, a final value of 0, a response that never rises, one
// that does not overshoot), and why when none exists.
struct CharacteristicPoints {
    enum class Curve { exact, euler };
    enum class Absence { unstable, marginal, finalValueZero, notSettled };
    Curve curve = Curve::exact;
    std::optional<MarkedPoint> peak;                // the largest |y|, beyond the final value before the end
    std::optional<MarkedPoint> riseStart, riseEnd; // the first 10 % and 90 % crossings
    std::optional<MarkedPoint> settling;            // the last entry into the band
    std::optional<double> steadyState;              // the final value of a stable system
    std::optional<double> riseTime;                 // from the 10 % to the 90 % crossing, with both
    std::optional<double> overshoot;                // beyond the final value in per cent of it, with the peak
    std::optional<Absence> absence;                 // why there is no point at all
};
