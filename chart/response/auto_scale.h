#pragma once

#include "calc/point_series.h"
#include "calc/series_index.h"
#include "chart/view_range.h"

#include <array>

// The view showing every point of every series: x exactly from the first to
// the last point, y padded a little so lines at the extremes stay clear of
// the frame. Without points it is 0..1 on both axes.
ViewRange autoScaledView(const std::array<PointSeries, series::count>& allSeries);
