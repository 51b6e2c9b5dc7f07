#include "chart/tick_fit.h"

#include "chart/chart_spacing.h"
#include "chart/tick_label.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Generous for the 2-2.5 fold growth of each step; only a bound.
constexpr int maxFitAttempts = 32;

// Moving the right edge changes the ticks, and with them the last label;
// a couple of moves settle it, the rest is left to ticksInside.
constexpr int maxRoomAttempts = 4;

// Starting from a step of at most startSpacing pixels, the step grows until
// one step on screen is at least what a label needs. A tick within half a
// device pixel beyond an end is drawn on the end's pixels and counts as
// inside: the range's end is often a time rounded to single precision just
// below the tick the user typed, such as 0,7.
template <typename LabelExtent>
AxisTicks ticksThatFit(const AxisRange& range, double axisPixels, double pixelRatio, double startSpacing,
                       LabelExtent labelExtent)
{
    const double slack = 0.5 / pixelRatio * range.span() / axisPixels;
    double gross = range.span() * startSpacing / axisPixels;
    AxisTicks ticks;
    for (int attempt = 0; attempt < maxFitAttempts; ++attempt) {
        ticks = ticksWithin(range, niceStep(gross), slack);
        if (ticks.step / range.span() * axisPixels >= labelExtent(ticks))
            break;
        gross = ticks.step * 3.0; // a gross step that yields the next 1-2-5 step
    }
    return ticks;
}

using LabelBox = std::function<QRectF(const AxisTicks& ticks, int i)>;

bool contains(const QRectF& area, const QRectF& box)
{
    return box.left() >= area.left() && box.right() <= area.right() && box.top() >= area.top() &&
           box.bottom() <= area.bottom();
}

// Labels are written alike for the whole axis (tickLabel), so dropping an
// end tick may change the others: all are measured again at the end.
AxisTicks ticksInside(AxisTicks ticks, const QRectF& area, const LabelBox& labelBox)
{
    const auto inside = [&](int i) { return contains(area, labelBox(ticks, i)); };
    while (ticks.count > 0 && !inside(0)) {
        ++ticks.firstMultiple;
        --ticks.count;
    }
    while (ticks.count > 0 && !inside(ticks.count - 1))
        --ticks.count;
    for (int i = 0; i < ticks.count; ++i)
        if (!inside(i))
            return {ticks.step, ticks.firstMultiple, 0};
    return ticks;
}

} // namespace

AxisTicks horizontalTicksThatFit(const AxisRange& range, double pixels, double pixelRatio,
                                 const QFontMetricsF& metrics, char separator)
{
    const double labelGap = metrics.height();
    // Labels closer than a few characters apart would never fit; starting
    // there spares measuring a crowd of them.
    const double startSpacing = 3.0 * metrics.height();
    return ticksThatFit(range, pixels, pixelRatio, startSpacing, [&](const AxisTicks& ticks) {
        return widestTickLabel(ticks, metrics, separator) + labelGap;
    });
}

AxisTicks verticalTicksThatFit(const AxisRange& range, double pixels, double pixelRatio,
                               const QFontMetricsF& metrics)
{
    const double labelSpace = metrics.height() * 1.5;
    return ticksThatFit(range, pixels, pixelRatio, metrics.height(),
                        [&](const AxisTicks&) { return labelSpace; });
}

double widestTickLabel(const AxisTicks& ticks, const QFontMetricsF& metrics, char separator)
{
    double widest = 0.0;
    for (int i = 0; i < ticks.count; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(tickLabel(ticks, i, separator)));
    return widest;
}

HorizontalAxis horizontalAxisThatFits(const AxisRange& range, double left, double end, double pixelRatio,
                                      const QFontMetricsF& metrics, char separator)
{
    using namespace chartSpacing;
    double right = std::round(end - lastXLabelRoom);
    for (int attempt = 1;; ++attempt) {
        const double width = std::max(1.0, right - left);
        const HorizontalAxis axis{left + width, horizontalTicksThatFit(range, width, pixelRatio, metrics, separator)};
        if (axis.ticks.count == 0 || width == 1.0 || attempt == maxRoomAttempts)
            return axis;
        const int last = axis.ticks.count - 1;
        const PlotMapping mapping(QRectF(left, 0.0, width, 1.0), {range, {}});
        const QPointF tick(mapping.toPixel(axis.ticks.value(last), 0.0).x(), 0.0);
        const double overhang =
            bottomTickLabelBox(metrics, tick, tickLabel(axis.ticks, last, separator)).right() - (end - labelClearance);
        if (!(overhang > 0.0))
            return axis;
        right -= std::ceil(overhang);
    }
}

AxisTicks bottomTicksInside(const AxisTicks& ticks, const PlotMapping& mapping, double axisY, const QRectF& area,
                            const QFontMetricsF& metrics, char separator)
{
    return ticksInside(ticks, area, [&](const AxisTicks& kept, int i) {
        const QPointF tick(mapping.toPixel(kept.value(i), 0.0).x(), axisY);
        return bottomTickLabelBox(metrics, tick, tickLabel(kept, i, separator));
    });
}

AxisTicks sideTicksInside(const AxisTicks& ticks, const PlotMapping& mapping, double x, TickSide side,
                          const QRectF& area, const QFontMetricsF& metrics, char separator)
{
    return ticksInside(ticks, area, [&](const AxisTicks& kept, int i) {
        const QPointF tick(x, mapping.toPixel(0.0, kept.value(i)).y());
        return sideTickLabelBox(metrics, tick, side, tickLabel(kept, i, separator));
    });
}
