#include "chart/tick_fit.h"

#include "chart/tick_label.h"

#include <algorithm>

namespace {

// Generous for the 2-2.5 fold growth of each step; only a bound.
constexpr int maxFitAttempts = 32;

// Starting from a step of at most startSpacing pixels, the step grows until
// one step on screen is at least what a label needs.
template <typename LabelExtent>
AxisTicks ticksThatFit(const AxisRange& range, double axisPixels, double startSpacing, LabelExtent labelExtent)
{
    double gross = range.span() * startSpacing / axisPixels;
    AxisTicks ticks;
    for (int attempt = 0; attempt < maxFitAttempts; ++attempt) {
        ticks = ticksWithin(range, niceStep(gross));
        if (ticks.step / range.span() * axisPixels >= labelExtent(ticks))
            break;
        gross = ticks.step * 3.0; // a gross step that yields the next 1-2-5 step
    }
    return ticks;
}

} // namespace

AxisTicks horizontalTicksThatFit(const AxisRange& range, double pixels, const QFontMetricsF& metrics,
                                 char separator)
{
    const double labelGap = metrics.height();
    // Labels closer than a few characters apart would never fit; starting
    // there spares measuring a crowd of them.
    const double startSpacing = 3.0 * metrics.height();
    return ticksThatFit(range, pixels, startSpacing, [&](const AxisTicks& ticks) {
        return widestTickLabel(ticks, metrics, separator) + labelGap;
    });
}

AxisTicks verticalTicksThatFit(const AxisRange& range, double pixels, const QFontMetricsF& metrics)
{
    const double labelSpace = metrics.height() * 1.5;
    return ticksThatFit(range, pixels, metrics.height(), [&](const AxisTicks&) { return labelSpace; });
}

double widestTickLabel(const AxisTicks& ticks, const QFontMetricsF& metrics, char separator)
{
    double widest = 0.0;
    for (int i = 0; i < ticks.count; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(tickLabel(ticks, i, separator)));
    return widest;
}
