#include "cli/sweep_grid.h"

#include <algorithm>
#include <cmath>

#include "cli/cli_output.h"

float SweepGrid::value(std::int64_t i) const
{
    // lerp gives both ends exactly.
    return float(std::lerp(from, to, static_cast<long double>(i) / (count - 1)));
}

std::string SweepGrid::text(std::int64_t i, char separator) const
{
    std::string text = shortestText(value(i)).toStdString();
    std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

std::int64_t sweepCaseCount(const std::vector<SweepGrid>& sweeps)
{
    std::int64_t count = 1;
    for (const SweepGrid& sweep : sweeps)
        count *= sweep.count;
    return count;
}
