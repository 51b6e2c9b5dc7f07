#pragma once

#include <optional>

#include "analysis/step_metrics.h"

// One figure of the step metrics as the outputs show it: its key in the
// analysis's JSON ("exact" and "euler" objects) and its row in the text.
struct AnalysisMetric {
    const char* jsonKey;
    const char* rowName;
    std::optional<double> StepMetrics::*value;
};

// In the order of the text's rows and the JSON's keys.
inline constexpr AnalysisMetric analysisMetrics[] = {
    {"rise_time", "Время нарастания", &StepMetrics::riseTime},
    {"settling_time", "Время п/п", &StepMetrics::settlingTime},
    {"settling_min", "Минимум после нарастания", &StepMetrics::settlingMin},
    {"settling_max", "Максимум после нарастания", &StepMetrics::settlingMax},
    {"overshoot", "Перерегулирование, %", &StepMetrics::overshoot},
    {"undershoot", "Недорегулирование, %", &StepMetrics::undershoot},
    {"peak", "Пик", &StepMetrics::peak},
    {"peak_time", "Время пика", &StepMetrics::peakTime},
};
