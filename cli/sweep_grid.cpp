/*
 * Evenly spaced values of a swept cell and their cell texts; the number of cases in a grid is the
 * product of the sweeps' counts, and 1 when there are no sweeps.
 */
#include "cli/sweep_grid.h"

#include <cmath>

#include "cli/number_cell_text.h"

float SweepGrid::value(std::int64_t i) const
{
    // lerp gives both ends exactly.
    return float(std::lerp(from, to, static_cast<long double>(i) / (count - 1)));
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
