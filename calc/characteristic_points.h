#pragma once

#include <optional>

// A point of a response where a chart marks it.
struct MarkedPoint {
    double t = 0, y = 0;
};

// The usual figures of a step response as points on the curve they were
// found on, for a chart to mark: each absent where it does not exist (an
// unstable system, a final value of 0, a response that never rises).
struct CharacteristicPoints {
    enum class Curve { exact, euler };
    Curve curve = Curve::exact;
    std::optional<MarkedPoint> peak;                // the largest |y|
    std::optional<MarkedPoint> riseStart, riseEnd; // the first 10 % and 90 % crossings
    std::optional<MarkedPoint> settling;            // the last entry into the band
    std::optional<double> steadyState;              // the final value of a stable system
};
