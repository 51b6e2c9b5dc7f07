#pragma once

#include <iterator>

#include "analysis/poles.h"
#include "input/words.h"
#include "report/result_fields.h"

// What each output calls a class of stability.
struct StabilityNames {
    const char* jsonWord;         // the analysis's "stability" in JSON
    const char* textLine;         // the analysis's line in the text
    const char* noMetricsBecause; // why the text has no metrics for such a system (a stable one: its final value is 0)
    FieldValue csvValue;          // the csv summary's "stable": true, "marginal" or false
};

// In the order of Stability.
inline constexpr StabilityNames stabilityNames[] = {
    {"stable", words::systemStable, words::becauseFinalValueZero, true},
    {"marginal", words::systemMarginal, words::becauseMarginal, "marginal"},
    {"unstable", words::systemUnstable, words::becauseUnstable, false},
};
static_assert(std::size(stabilityNames) == static_cast<std::size_t>(Stability::unstable) + 1,
              "one row for each class of Stability");

inline const StabilityNames& namesOf(Stability stability)
{
    return stabilityNames[static_cast<std::size_t>(stability)];
}
