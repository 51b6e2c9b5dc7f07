#pragma once

#include <optional>

#include "calc/settling.h"

// The usual figures of a step response that settles at yfinal from 0. Each
// is absent where it is undefined.
struct StepMetrics {
    std::optional<double> riseTime;     // from the first 10 % crossing to the first 90 % one
    std::optional<double> riseStart;    // the first 10 % crossing, where a chart marks it
    std::optional<double> riseEnd;      // the first 90 % crossing
    std::optional<double> settlingTime; // the last entry into the band; 0 if never outside
    std::optional<double> settlingMin;  // the smallest y from the 90 % time on
    std::optional<double> settlingMax;  // the largest y from the 90 % time on
    std::optional<double> overshoot;    // beyond yfinal, in percent of |yfinal|
    std::optional<double> undershoot;   // below 0 towards the wrong side, in percent of |yfinal|
    std::optional<double> peak;         // the largest |y|
    std::optional<double> peakTime;
};

// Collects the metrics from the run's own samples, given in ascending time,
// without keeping them: a run may have billions of steps. A sample counts as
// outside the band as the run counts it, against the same single-precision
// edges, so the settling time is the crossing right after the run's own.
// Crossings are interpolated linearly between samples. yfinal must not be 0.
class StepMetricsTracker {
public:
    StepMetricsTracker(double yfinal, SettlingBand band);

    void add(float t, float y);
    StepMetrics metrics() const;

private:
    struct Sample {
        double t, y, s; // s = y / yfinal, the response in units of its final value
    };

    double crossing(const Sample& now, double level) const;

    double yfinal_;
    SettlingBand band_;
    std::optional<Sample> previous_;
    std::optional<double> t10_, t90_;
    std::optional<double> settlingMin_, settlingMax_;
    bool outside_ = false, everOutside_ = false;
    double enteredBand_ = 0;
    double maxS_ = 0, minS_ = 0;
    std::optional<Sample> peak_;
};
