#pragma once

#include "calc/recorded_chart.h"
#include "input/decimal_separator.h"

// Everything the chart shows apart from the view: the recorded series and
// title, and the separator its tick labels are written with.
struct ChartContent : RecordedChart {
    char decimalSeparator = defaultDecimalSeparator;
};
