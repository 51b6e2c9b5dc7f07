#pragma once

#include <vector>

struct SeriesPoint {
    double x = 0, y = 0;
    bool operator==(const SeriesPoint&) const = default;
};

// One line series in ascending x. Points with the same x stay in the order
// they were added, so two of them make a vertical segment. A point off the
// number line has no place on a plot and is dropped.
//
// Adding costs O(1) whatever the order of x: points that arrive out of
// order wait in a tail that is sorted and merged in when the points are next
// read.
class PointSeries {
public:
    void clear();
    void add(const SeriesPoint& point);
    const std::vector<SeriesPoint>& points() const;

    bool operator==(const PointSeries& other) const { return points() == other.points(); }

private:
    // Ascending up to sortedCount_, in the order added after it.
    mutable std::vector<SeriesPoint> points_;
    mutable std::size_t sortedCount_ = 0;
};
