#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/sweep/sweep_data.h"
#include "input/number_conversion.h"
#include "input/value_cells.h"

// One --sweep: `count` values of a cell from `from` to `to` inclusive on a
// linear grid, as a person would type them into the cell.
struct SweepGrid {
    Cell cell = Cell::a0;
    DecimalNumber from, to; // as typed
    std::int64_t count = 2;

    // At most this many values a sweep, so that two sweeps' case numbers
    // stay far from any overflow.
    static constexpr std::int64_t maxCount = 1'000'000;

    // The i-th value, from + i·(to − from)/(count − 1), computed exactly
    // from the typed decimals and rounded once to single precision: the
    // ends and every value the decimal grid passes (0, 0,1, …) are what
    // the cell would hold had they been typed.
    float value(std::int64_t i) const;

    // The i-th value as the cell's text: the shortest that the cell reads
    // back as the same value, with the separator.
    std::string text(std::int64_t i, char separator) const;
};

// The number of cases of the sweeps together: one for each combination.
std::int64_t sweepCaseCount(const std::vector<SweepGrid>& sweeps);

// The sweeps' cells and values as the sweep picture's axes.
std::vector<SweepAxis> sweepAxes(const std::vector<SweepGrid>& sweeps);
