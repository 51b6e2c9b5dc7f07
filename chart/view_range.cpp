/*
 * Widens flat axis ranges, pads ranges, and tests whether doubles can still tell a view's ends
 * apart.
 */
#include "chart/view_range.h"

#include <algorithm>
#include <cmath>

namespace {

bool isResolvable(const AxisRange& range)
{
    const double magnitude = std::max(std::abs(range.min), std::abs(range.max));
    const double span = range.span();
    // The span must be finite, neither zero nor subnormal, and more than a billionth of the larger
    // end: from 1e9 to 1e9 + 0.5 fails.
    return std::isfinite(span) && std::isnormal(span) && span > 1e-9 * magnitude;
}

} // namespace

AxisRange widenedIfFlat(AxisRange range)
{
    if (range.min != range.max)
        return range;
    // A flat range at 0 widens by 1 on each side; one at 5 becomes 4.5 to 5.5.
    const double half = range.min == 0.0 ? 1.0 : std::abs(range.min) * 0.1;
    return {range.min - half, range.max + half};
}

AxisRange widenedTimesIfFlat(AxisRange range)
{
    const AxisRange widened = widenedIfFlat(range);
    // Clipped at 0, so a flat range at 0 becomes 0 to 1.
    return {std::max(0.0, widened.min), widened.max};
}

AxisRange padded(AxisRange range, double fraction)
{
    const double pad = range.span() * fraction;
    return {range.min - pad, range.max + pad};
}

bool isResolvable(const ViewRange& view)
{
    return isResolvable(view.x) && isResolvable(view.y);
}
