/*
 * Lays out and paints the colour bar beside a sweep frame's plot. colourBarRoom reserves width for
 * the bar, its ticks, the widest label, gaps and the upright title while the plot height is still
 * being chosen. placeColourBar then fixes the bar's rectangle, values and ticks in the frame, and
 * paintColourBar draws them with the same spacing sums, so the reserved room matches the painting
 * when both use the same metrics and separator.
 */
#include "chart/sweep/colour_bar.h"

#include "chart/chart_furniture.h"
#include "chart/chart_spacing.h"
#include "chart/device_pixels.h"
#include "chart/sweep/colour_map.h"
#include "chart/tick_fit.h"

#include <QLinearGradient>

#include <cmath>

namespace {

constexpr double colourBarWidth = 14.0;

// On pixels one line of the map's colour per pixel row, the highest value on
// top; in a vector picture the same as a gradient.
void paintColourScale(QPainter& painter, const QRectF& bar)
{
    if (!drawsPixels(painter)) {
        QLinearGradient gradient(bar.bottomLeft(), bar.topLeft());
        gradient.setStops(viridisStops());
        painter.fillRect(bar, gradient);
        return;
    }
    // Rows are device pixels: a 200 pixel bar at ratio 1.5 gives 300 rows 0.667 pixels high. Each
    // row takes the colour at its centre, so row 0 gets viridis(1 − 0.5/300), near the top value.
    const int rows = static_cast<int>(std::round(bar.height() * painter.device()->devicePixelRatioF()));
    const double rowHeight = bar.height() / rows;
    for (int row = 0; row < rows; ++row)
        painter.fillRect(QRectF(bar.left(), bar.top() + row * rowHeight, bar.width(), rowHeight),
                         viridis(1.0 - (row + 0.5) / rows));
}

} // namespace

double colourBarRoom(const QFontMetricsF& metrics, const AxisRange& values, double plotHeight, qreal pixelRatio,
                     char separator)
{
    using namespace chartSpacing;
    const AxisTicks ticks = verticalTicksThatFit(values, plotHeight, pixelRatio, metrics);
    // Bar, tick, gap, widest label, two gaps, one text height for the upright title, then the
    // margin.
    return colourBarWidth + tickLength + labelGap + widestTickLabel(ticks, metrics, separator) + 2.0 * labelGap +
           metrics.height() + margin;
}

void placeColourBar(SweepFrame& frame, const AxisRange& values, const QFontMetricsF& metrics, qreal pixelRatio,
                    char separator)
{
    const QRectF& plot = frame.plot;
    // The bar starts xLabelRoom right of the plot, beyond the room kept for the last x label.
    frame.colourBar = QRectF(plot.right() + frame.xLabelRoom, plot.top(), colourBarWidth, plot.height());
    frame.colourBarValues = values;
    const QRectF& bar = frame.colourBar;
    frame.colourBarTicks =
        sideTicksInside(verticalTicksThatFit(values, bar.height(), pixelRatio, metrics), frame.colourBarMapping(),
                        bar.right(), TickSide::Right, tickLabelArea(frame.size), metrics, separator);
}

void paintColourBar(QPainter& painter, const SweepFrame& frame, const QString& title, char separator)
{
    using namespace chartSpacing;
    const QRectF& bar = frame.colourBar;
    paintColourScale(painter, bar);
    painter.setPen(thinPen(painter, colourOf(palette::frame)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(DeviceLines(painter).at(bar));

    const QFontMetricsF metrics = painter.fontMetrics();
    const AxisTicks& ticks = frame.colourBarTicks;
    paintSideTicks(painter, bar.right(), TickSide::Right, frame.colourBarMapping(), ticks, separator);
    // The same sum as in colourBarRoom, ending at half the text height, so the upright title is
    // centred in the height reserved for it.
    const double titleX = bar.right() + tickLength + labelGap + widestTickLabel(ticks, metrics, separator) +
                          2.0 * labelGap + metrics.height() / 2.0;
    paintUprightText(painter, QPointF(titleX, bar.center().y()), title);
}
