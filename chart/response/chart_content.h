#pragma once

#include "calc/characteristic_points.h"
#include "calc/recorded_chart.h"
#include "input/decimal_separator.h"

#include <optional>
#include <string>
#include <vector>

// A curve to hold the response against: drawn thin, grey and dashed under the
// series, with a small legend naming the response and the curve.
struct ComparisonCurve {
    PointSeries points;
    std::string responseName, curveName; // UTF-8
};

// The chart's title as one line, for a picture's own title.
std::string pictureTitle(const RecordedChart& chart);

// The exact response at each plotted point of the response, as the curve
// to compare the Euler curve with.
ComparisonCurve exactComparison(const PointSeries& response, const std::vector<double>& exact);

// Everything the chart shows apart from the view: the recorded series and
// title, the separator its tick labels and values are written with, a curve
// to compare with and characteristic points to mark if there are, and the
// response's points whose values are pinned to the chart.
struct ChartContent : RecordedChart {
    char decimalSeparator = defaultDecimalSeparator;
    std::optional<ComparisonCurve> comparison;
    std::optional<CharacteristicPoints> characteristics;
    std::vector<SeriesPoint> pinned;
};
