#pragma once

#include <optional>

#include "analysis/step_metrics.h"
#include "input/words.h"

// One figure of the step metrics as the outputs show it: its key in the
// analysis's JSON ("exact" and "euler" objects) and its row in the text.
struct AnalysisMetric {
    const char* jsonKey;
    const char* rowName;
    std::optional<double> StepMetrics::*value;
};

// In the order of the text's rows and the JSON's keys.
inline constexpr AnalysisMetric analysisMetrics[] = {
    {"rise_time", words::riseTime, &StepMetrics::riseTime},
    {"settling_time", words::settlingTime, &StepMetrics::settlingTime},
    {"settling_min", words::settlingMin, &StepMetrics::settlingMin},
    {"settling_max", words::settlingMax, &StepMetrics::settlingMax},
    {"overshoot", words::overshoot, &StepMetrics::overshoot},
    {"undershoot", words::undershoot, &StepMetrics::undershoot},
    {"peak", words::peak, &StepMetrics::peak},
    {"peak_time", words::peakTime, &StepMetrics::peakTime},
};
