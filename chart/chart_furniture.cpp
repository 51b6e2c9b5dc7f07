/*
 * Draws what surrounds a chart's data: the bevel, the grid, the frame and the ticks with their
 * labels. Lines and strips are placed through DeviceLines so that they cover whole device pixels
 * at a fractional ratio. The tick painters draw their marks with whatever pen the painter holds on
 * entry, which is why paintPlotFrame sets the frame pen first. They switch to the text colour for
 * each label and put the tick pen back at the end.
 */
#include "chart/chart_furniture.h"

#include "chart/chart_spacing.h"
#include "chart/tick_label.h"

namespace {

// Wide enough that no label is ever cut by its box.
constexpr double labelBoxWidth = 1e5;

} // namespace

Qt::PenStyle penStyleOf(palette::Dash dash)
{
    // Dash::solid and any value outside the three named ones both reach the solid line after the
    // switch.
    switch (dash) {
    case palette::Dash::dashed:
        return Qt::DashLine;
    case palette::Dash::dotted:
        return Qt::DotLine;
    case palette::Dash::solid:
        break;
    }
    return Qt::SolidLine;
}

QPen thinPen(const QPainter& painter, const QColor& colour, Qt::PenStyle style)
{
    // At a ratio of 1,5 one logical pixel rounds to two device pixels, so the width is 2 / 1,5 ≈
    // 1,33 logical pixels. At a whole ratio or in a vector picture it stays 1.
    return QPen(colour, DeviceLines(painter).width(), style);
}

// Filled rather than stroked, each side as wide as a line through the
// middle of the outermost pixels would be: a line through the last pixel's
// coordinate lies across that pixel's edge, and at a ratio above 1 leaves
// the outermost device pixels white.
void paintBevel(QPainter& painter, QSize size)
{
    const DeviceLines lines(painter);
    // At a ratio of 1,5, across(0,5) gives n = 2 and last = floor(0,75 + 1 - 0,5) = 1, so the
    // strip runs from 0 to 2 / 1,5, the top two device pixel rows.
    const DeviceLines::Stretch top = lines.across(0.5), left = top;
    const DeviceLines::Stretch bottom = lines.across(size.height() - 0.5), right = lines.across(size.width() - 0.5);
    const QColor light = colourOf(palette::bevelLight), dark = colourOf(palette::bevelDark);
    painter.fillRect(QRectF(0, top.from, size.width(), top.to - top.from), light);
    painter.fillRect(QRectF(left.from, 0, left.to - left.from, size.height()), light);
    // The dark sides are filled after the light ones and span the full width and height, so they
    // cover the light strips at the bottom-left and top-right corners.
    painter.fillRect(QRectF(0, bottom.from, size.width(), bottom.to - bottom.from), dark);
    painter.fillRect(QRectF(right.from, 0, right.to - right.from, size.height()), dark);
}

void paintGrid(QPainter& painter, const QRectF& plot, const PlotMapping& mapping, const AxisTicks& xTicks,
               const AxisTicks& yTicks)
{
    const DeviceLines lines(painter);
    painter.setPen(thinPen(painter, colourOf(palette::grid)));
    for (int i = 0; i < xTicks.count; ++i) {
        const double x = mapping.toPixel(xTicks.value(i), 0.0).x();
        painter.drawLine(lines.at(QPointF(x, plot.top())), lines.at(QPointF(x, plot.bottom())));
    }
    for (int i = 0; i < yTicks.count; ++i) {
        const double y = mapping.toPixel(0.0, yTicks.value(i)).y();
        painter.drawLine(lines.at(QPointF(plot.left(), y)), lines.at(QPointF(plot.right(), y)));
    }
}

void paintBottomTicks(QPainter& painter, const QRectF& plot, const PlotMapping& mapping, const AxisTicks& ticks,
                      char separator)
{
    const double axisY = plot.bottom();
    const QFontMetricsF metrics(painter.fontMetrics());
    const DeviceLines lines(painter);
    const QPen tickPen = painter.pen();
    for (int i = 0; i < ticks.count; ++i) {
        const double x = mapping.toPixel(ticks.value(i), 0.0).x();
        painter.setPen(tickPen);
        painter.drawLine(lines.at(QPointF(x, axisY)), lines.at(QPointF(x, axisY + chartSpacing::tickLength)));
        painter.setPen(colourOf(palette::text));
        const QString label = tickLabel(ticks, i, separator);
        const QRectF box = bottomTickLabelBox(metrics, QPointF(x, axisY), label);
        // The box is far wider than any label and centred on x, so the centred text sits under its
        // tick uncut. Only the vertical position is taken from the label box.
        painter.drawText(QRectF(x - labelBoxWidth / 2.0, box.top(), labelBoxWidth, box.height()),
                         Qt::AlignHCenter | Qt::AlignTop, label);
    }
    painter.setPen(tickPen);
}

void paintSideTicks(QPainter& painter, double x, TickSide side, const PlotMapping& mapping, const AxisTicks& ticks,
                    char separator)
{
    const double tickEnd = x + (side == TickSide::Left ? -1.0 : 1.0) * chartSpacing::tickLength;
    const QFontMetricsF metrics(painter.fontMetrics());
    const DeviceLines lines(painter);
    const QPen tickPen = painter.pen();
    for (int i = 0; i < ticks.count; ++i) {
        const double y = mapping.toPixel(0.0, ticks.value(i)).y();
        painter.setPen(tickPen);
        painter.drawLine(lines.at(QPointF(tickEnd, y)), lines.at(QPointF(x, y)));
        painter.setPen(colourOf(palette::text));
        const QString label = tickLabel(ticks, i, separator);
        const QRectF box = sideTickLabelBox(metrics, QPointF(x, y), side, label);
        // A left label's box runs from the picture's left edge to box.right() and is
        // right-aligned, so the text ends at the label box whatever its width.
        if (side == TickSide::Left)
            painter.drawText(QRectF(0.0, box.top(), box.right(), box.height()), Qt::AlignRight | Qt::AlignVCenter,
                             label);
        else
            painter.drawText(QRectF(box.left(), box.top(), labelBoxWidth, box.height()),
                             Qt::AlignLeft | Qt::AlignVCenter, label);
    }
    painter.setPen(tickPen);
}

void paintPlotFrame(QPainter& painter, const QRectF& plot, const PlotMapping& mapping, const AxisTicks& xTicks,
                    const AxisTicks& yTicks, char separator)
{
    painter.setPen(thinPen(painter, colourOf(palette::frame)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(DeviceLines(painter).at(plot));
    paintBottomTicks(painter, plot, mapping, xTicks, separator);
    paintSideTicks(painter, plot.left(), TickSide::Left, mapping, yTicks, separator);
}
