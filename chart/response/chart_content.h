#pragma once

#include "calc/recorded_chart.h"
#include "input/decimal_separator.h"

#include <optional>
#include <string>

// A curve to hold the response against: drawn thin, grey and dashed under the
// series, with a small legend naming the response and the curve.
struct ComparisonCurve {
    PointSeries points;
    std::string responseName, curveName; // UTF-8
};

// Everything the chart shows apart from the view: the recorded series and
// title, the separator its tick labels are written with, and a curve to
// compare with if there is one.
struct ChartContent : RecordedChart {
    char decimalSeparator = defaultDecimalSeparator;
    std::optional<ComparisonCurve> comparison;
};
