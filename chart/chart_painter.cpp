/*
 * Paints a whole chart from its content and a computed layout: a white background, the title, the
 * grid, the series clipped to the plot, the frame with its ticks, and the bevel last over the
 * outer pixels. Each step draws over the ones before, so the curves lie on the grid and the frame
 * lies over the ends of the curves.
 */
#include "chart/chart_painter.h"

#include "chart/chart_furniture.h"

#include <vector>

namespace {

// Each line is centred over the plot; one wider than the plot, over the
// whole chart.
void paintTitle(QPainter& painter, const ChartLayout& layout)
{
    using chartSpacing::margin;
    const QFontMetricsF metrics = painter.fontMetrics();
    const double lineSpacing = metrics.lineSpacing();
    painter.setPen(Qt::black);
    for (qsizetype i = 0; i < layout.titleLines.size(); ++i) {
        const QString& text = layout.titleLines[i];
        const double top = margin + i * lineSpacing;
        const QRectF line = metrics.horizontalAdvance(text) <= layout.plot.width()
            ? QRectF(layout.plot.left(), top, layout.plot.width(), lineSpacing)
            : QRectF(margin, top, layout.size.width() - 2.0 * margin, lineSpacing);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

// Each segment takes the colour of its end point. Runs of one colour go out
// as one polyline, which is what keeps thousands of points cheap.
void paintSeries(QPainter& painter, const PointSeries& series, const PlotMapping& mapping)
{
    const std::vector<SeriesPoint>& points = series.points();
    // A single point makes no segment, so nothing is drawn.
    if (points.size() < 2)
        return;
    std::vector<QPointF> run{mapping.toPixel(points[0].x, points[0].y)};
    Colour runColour = points[1].colour;
    const auto drawRun = [&] {
        painter.setPen(cosmeticPen(QColor::fromRgb(rgbOf(runColour))));
        painter.drawPolyline(run.data(), static_cast<int>(run.size()));
    };
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (points[i].colour != runColour) {
            drawRun();
            // For points coloured A, A, B, the run p0–p1 is drawn in A, then p1 is kept to start
            // the next run, so p1–p2 follows in B with no gap. The first point's colour is never
            // used.
            run.erase(run.begin(), run.end() - 1);
            runColour = points[i].colour;
        }
        run.push_back(mapping.toPixel(points[i].x, points[i].y));
    }
    drawRun();
}

void paintAllSeries(QPainter& painter, const ChartContent& content, const ChartLayout& layout)
{
    painter.save();
    // The clip keeps curves beyond the view range out of the margins. restore() lifts it before
    // the axes and labels are painted.
    painter.setClipRect(layout.plot);
    const PlotMapping mapping = layout.mapping();
    for (const PointSeries& series : content.series)
        paintSeries(painter, series, mapping);
    painter.restore();
}

void paintAxes(QPainter& painter, const ChartLayout& layout, char separator)
{
    // The ticks painted below take this black pen, since they draw with the painter's pen on
    // entry.
    painter.setPen(cosmeticPen(Qt::black));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(layout.plot);
    const PlotMapping mapping = layout.mapping();
    paintBottomTicks(painter, layout.plot, mapping, layout.xTicks, separator);
    paintSideTicks(painter, layout.plot.left(), TickSide::Left, mapping, layout.yTicks, separator);
}

} // namespace

void paintChart(QPainter& painter, const ChartContent& content, const ChartLayout& layout)
{
    painter.fillRect(QRect(QPoint(0, 0), layout.size), Qt::white);
    paintTitle(painter, layout);
    paintGrid(painter, layout.plot, layout.mapping(), layout.xTicks, layout.yTicks);
    paintAllSeries(painter, content, layout);
    paintAxes(painter, layout, content.decimalSeparator);
    paintBevel(painter, layout.size);
}

void paintRubberBand(QPainter& painter, const QRect& band)
{
    // Outline only, so the chart under the band stays visible.
    painter.setPen(cosmeticPen(Qt::black, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band);
}
