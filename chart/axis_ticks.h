#pragma once

#include "chart/view_range.h"

// The 1-2-5 step for a gross (raw) step: the power of ten below gross, times
// 5 or 2 while that stays below gross. gross must be positive.
double niceStep(double gross);

// The ticks of one axis: the multiples of step inside a range.
struct AxisTicks {
    double step = 1.0;
    double firstMultiple = 0.0;
    int count = 0;

    double value(int i) const { return (firstMultiple + i) * step; }
};

// The multiples of step inside the range or within `slack` beyond either
// end, in the range's units: a tick that would be drawn on the end's pixel
// belongs to the axis.
AxisTicks ticksWithin(const AxisRange& range, double step, double slack);
