/*
 * Drops non-finite points on add() and counts the ascending prefix, which points() extends to the
 * whole vector.
 */
#include "calc/point_series.h"

#include <algorithm>
#include <cmath>

namespace {
bool byX(const SeriesPoint& a, const SeriesPoint& b) { return a.x < b.x; }
}

void PointSeries::clear()
{
    points_.clear();
    sortedCount_ = 0;
}

void PointSeries::add(const SeriesPoint& point)
{
    if (!std::isfinite(point.x) || !std::isfinite(point.y))
        return;
    // Once one point arrives out of order, every later one joins the unsorted tail, even in
    // ascending order, until points() merges it, since sortedCount_ grows only while it equals the
    // size.
    const bool inOrder = sortedCount_ == points_.size() && (points_.empty() || point.x >= points_.back().x);
    points_.push_back(point);
    if (inOrder)
        ++sortedCount_;
}

const std::vector<SeriesPoint>& PointSeries::points() const
{
    if (sortedCount_ < points_.size()) {
        // Both steps are stable, so equal x keep the order in which they came.
        const auto tail = points_.begin() + std::ptrdiff_t(sortedCount_);
        std::stable_sort(tail, points_.end(), byX);
        std::inplace_merge(points_.begin(), tail, points_.end(), byX);
        sortedCount_ = points_.size();
    }
    return points_;
}
