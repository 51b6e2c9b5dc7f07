/*
 * Fits the view to the bounding box of every series' points. A flat axis is widened, and only y is
 * padded.
 */
#include "chart/response/auto_scale.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double yPadding = 0.03;

struct Extent {
    // Starts inverted, min at +infinity and max at -infinity, so the first included point sets
    // both ends of each axis.
    AxisRange x{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    AxisRange y = x;
    bool empty = true;

    void include(const SeriesPoint& point)
    {
        x = {std::min(x.min, point.x), std::max(x.max, point.x)};
        y = {std::min(y.min, point.y), std::max(y.max, point.y)};
        empty = false;
    }
};

} // namespace

ViewRange autoScaledView(const std::array<PointSeries, series::count>& allSeries)
{
    Extent extent;
    for (const PointSeries& s : allSeries)
        for (const SeriesPoint& point : s.points())
            extent.include(point);
    if (extent.empty)
        return ViewRange{};
    return {widenedIfFlat(extent.x), padded(widenedIfFlat(extent.y), yPadding)};
}
