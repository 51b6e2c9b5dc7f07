/*
 * Lays out and paints the frame shared by the sweep pictures. layoutSweepFrame fixes the top and
 * bottom from the font height and fits the y ticks to the plot's height. It then sets the left
 * edge from the widest y label and the right edge from rightRoom before fitting the x ticks.
 * paintSweepBackground fills the whole picture white, so it goes before anything else;
 * paintSweepAxes then draws over the plot.
 */
#include "chart/sweep_frame.h"

#include "chart/chart_furniture.h"
#include "chart/chart_layout.h"
#include "chart/tick_fit.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double legendSymbolWidth = 18.0;
constexpr double legendTextGap = 5.0;
constexpr double legendEntryGap = 20.0;

// Far wider than any title, so none is cut by its box.
constexpr double textBoxWidth = 1e5;

double legendWidth(const QFontMetricsF& metrics, const std::vector<LegendEntry>& legend)
{
    double width = 0.0;
    for (const LegendEntry& entry : legend)
        width += legendSymbolWidth + legendTextGap + metrics.horizontalAdvance(entry.text);
    // Gaps lie only between entries, so three entries get two and an empty legend has width 0.
    return width + legendEntryGap * std::max<double>(0.0, legend.size() - 1.0);
}

} // namespace

double lastXLabelRoom()
{
    return 3.0 * chartSpacing::margin;
}

SweepFrame layoutSweepFrame(QSize size, const QFontMetricsF& metrics, const ViewRange& view, char separator,
                            const RightRoom& rightRoom)
{
    using namespace chartSpacing;
    const double textHeight = metrics.height();
    // Room above the plot for the legend row: a margin, one text height and another margin,
    // rounded to a whole pixel.
    const double top = std::round(margin + textHeight + margin);
    // Below the plot: the tick, a gap, the x labels, a gap, the x title and the margin.
    const double bottom =
        std::round(size.height() - margin - textHeight - labelGap - textHeight - labelGap - tickLength);
    // Kept at one pixel at least, so tick fitting never gets a zero or negative length.
    const double plotHeight = std::max(1.0, bottom - top);
    const AxisTicks yTicks = verticalTicksThatFit(view.y, plotHeight, metrics);

    // The y ticks come first because the width of their widest label decides where the plot's left
    // edge goes.
    const double yLabelWidth = widestTickLabel(yTicks, metrics, separator);
    // Left of the plot: margin, the upright y title, two gaps, the y labels, a gap and the tick.
    const double left = std::round(margin + textHeight + 2.0 * labelGap + yLabelWidth + labelGap + tickLength);
    // The room on the right depends on the plot's height, which is known by now.
    const double right = std::round(size.width() - rightRoom(plotHeight));
    const double plotWidth = std::max(1.0, right - left);
    // The x ticks are fitted last, once the plot's width is settled.
    const AxisTicks xTicks = horizontalTicksThatFit(view.x, plotWidth, metrics, separator);
    return {size, QRectF(left, top, plotWidth, plotHeight), view, xTicks, yTicks};
}

void paintSweepBackground(QPainter& painter, const SweepFrame& frame, const std::vector<LegendEntry>& legend)
{
    using chartSpacing::margin;
    painter.fillRect(QRect(QPoint(0, 0), frame.size), Qt::white);
    const QFontMetricsF metrics = painter.fontMetrics();
    const double height = metrics.height();
    // The legend is centred over the plot but never starts left of the margin.
    double x = std::max(margin, frame.plot.center().x() - legendWidth(metrics, legend) / 2.0);
    for (const LegendEntry& entry : legend) {
        // Saved and restored so the pen and brush a symbol sets do not carry into the text or the
        // next symbol.
        painter.save();
        entry.paintSymbol(painter, QRectF(x, margin, legendSymbolWidth, height));
        painter.restore();
        x += legendSymbolWidth + legendTextGap;
        const double textWidth = metrics.horizontalAdvance(entry.text);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x, margin, textWidth + 1.0, height), Qt::AlignLeft | Qt::AlignVCenter, entry.text);
        x += textWidth + legendEntryGap;
    }
}

void paintSweepAxes(QPainter& painter, const SweepFrame& frame, const QString& xTitle, const QString& yTitle,
                    char separator)
{
    using namespace chartSpacing;
    painter.setPen(cosmeticPen(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame.plot);
    const PlotMapping mapping = frame.mapping();
    paintBottomTicks(painter, frame.plot, mapping, frame.xTicks, separator);
    paintSideTicks(painter, frame.plot.left(), TickSide::Left, mapping, frame.yTicks, separator);

    const double textHeight = painter.fontMetrics().height();
    // The x title sits below the tick, a gap, the row of x labels and another gap.
    const double xTitleTop = frame.plot.bottom() + tickLength + labelGap + textHeight + labelGap;
    painter.drawText(QRectF(frame.plot.center().x() - textBoxWidth / 2.0, xTitleTop, textBoxWidth, textHeight),
                     Qt::AlignHCenter | Qt::AlignTop, xTitle);
    // Centred in the strip left of the y labels, at the plot's vertical middle.
    paintUprightText(painter, QPointF(margin + textHeight / 2.0, frame.plot.center().y()), yTitle);
    paintBevel(painter, frame.size);
}

void paintUprightText(QPainter& painter, QPointF centre, const QString& text)
{
    const double textHeight = painter.fontMetrics().height();
    painter.save();
    painter.translate(centre);
    painter.rotate(-90.0);
    // After turning by -90 degrees the box is centred on the origin, so the text reads upwards
    // centred on `centre`.
    painter.drawText(QRectF(-textBoxWidth / 2.0, -textHeight / 2.0, textBoxWidth, textHeight), Qt::AlignCenter, text);
    painter.restore();
}
