#include "batch/sweep_grid.h"

#include "input/number_cell_text.h"

float SweepGrid::value(std::int64_t i) const
{
    // Multiplied before it is divided, so that a value the grid passes
    // exactly, such as 0 on -1 … 9 in steps of 0,25, comes out exactly; the
    // ends are exact as the difference of two floats is in extended precision.
    return float(from + (to - from) * static_cast<long double>(i) / (count - 1));
}

std::string SweepGrid::text(std::int64_t i, char separator) const
{
    return numberCellText(value(i), separator);
}

std::int64_t sweepCaseCount(const std::vector<SweepGrid>& sweeps)
{
    std::int64_t count = 1;
    for (const SweepGrid& sweep : sweeps)
        count *= sweep.count;
    return count;
}

std::vector<SweepAxis> sweepAxes(const std::vector<SweepGrid>& sweeps)
{
    std::vector<SweepAxis> axes;
    for (const SweepGrid& sweep : sweeps) {
        SweepAxis axis{cellName(sweep.cell), {}};
        for (std::int64_t i = 0; i < sweep.count; ++i)
            axis.values.push_back(sweep.value(i));
        axes.push_back(std::move(axis));
    }
    return axes;
}
