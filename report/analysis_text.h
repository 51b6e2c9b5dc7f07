#pragma once

#include <string>
#include <vector>

#include "analysis/analysis.h"

// One metric as the outputs show it: its row name, the exact figure and the
// Euler one.
struct AnalysisMetricRow {
    const char* name;
    std::string exact, euler;
};

// The analysis in the lines of its text, each number as the window writes
// it, for the text output and the window's analysis alike: the system's
// lines (final value, poles, stability, Euler's factor and limit), the
// metrics' heading with their rows, or why there are none (then no rows),
// and the run's lines (the largest error and the step advice, or that the
// run stopped).
struct AnalysisLines {
    std::vector<std::string> system;
    std::string metricsHeading;
    std::vector<AnalysisMetricRow> metrics;
    std::vector<std::string> run;
};

AnalysisLines analysisLines(const Analysis& analysis, char separator);

// The analysis as text: those lines in turn, each metric's row indented.
std::string analysisText(const Analysis& analysis, char separator);
