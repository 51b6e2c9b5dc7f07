#include "calc/point_series.h"

#include <algorithm>
#include <cmath>

void PointSeries::clear()
{
    points_.clear();
    sorted_ = true;
}

void PointSeries::add(const SeriesPoint& point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    if (!points_.empty() && point.x < points_.back().x)
        sorted_ = false;
    points_.push_back(point);
}

const std::vector<SeriesPoint>& PointSeries::points() const
{
    if (!sorted_) {
        // Stable, so equal x keep the order in which they came.
        std::stable_sort(points_.begin(), points_.end(),
                         [](const SeriesPoint& a, const SeriesPoint& b) { return a.x < b.x; });
        sorted_ = true;
    }
    return points_;
}
