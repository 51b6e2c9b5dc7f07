#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/sweep/sweep_data.h"
#include "input/value_cells.h"

// One --sweep: `count` values of a cell from `from` to `to` inclusive on a
// linear grid, each as the cell holds it, rounded to single precision.
struct SweepGrid {
    Cell cell = Cell::a0;
    long double from = 0, to = 0;
    std::int64_t count = 2;

    // At most this many values a sweep, so that two sweeps' case numbers
    // stay far from any overflow.
    static constexpr std::int64_t maxCount = 1'000'000;

    float value(std::int64_t i) const;

    // The i-th value as the cell's text: the shortest that reads back as
    // the same value, with the separator.
    std::string text(std::int64_t i, char separator) const;
};

// The number of cases of the sweeps together: one for each combination.
std::int64_t sweepCaseCount(const std::vector<SweepGrid>& sweeps);

// The sweeps' cells and values as the sweep picture's axes.
std::vector<SweepAxis> sweepAxes(const std::vector<SweepGrid>& sweeps);
