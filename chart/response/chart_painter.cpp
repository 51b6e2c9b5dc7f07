/*
 * Paints the chart in layers in paintChart's order: background, title, grid, then the curves
 * clipped to the plot, then the legend, marks, labels and pinned tips, and last the plot frame
 * with its tick labels and the bevel, each later layer over the earlier ones. Layout and
 * annotation placement come from the layout and annotateChart; this code only draws from them.
 * Clips and pens that must not outlive a layer are wrapped in save and restore.
 */
#include "chart/response/chart_painter.h"

#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"
#include "chart/response/characteristic_marks.h"
#include "chart/response/chart_annotations.h"
#include "chart/response/chart_legend.h"
#include "chart/response/pinned_tips.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const QColor comparisonColour = colourOf(palette::comparison);

// Each line is centred over the plot; one wider than the plot, over the
// whole chart.
void paintTitle(QPainter& painter, const ChartLayout& layout)
{
    using chartSpacing::margin;
    const QFontMetricsF metrics = painter.fontMetrics();
    const double lineSpacing = metrics.lineSpacing();
    painter.setPen(colourOf(palette::text));
    for (qsizetype i = 0; i < layout.titleLines.size(); ++i) {
        const QString& text = layout.titleLines[i];
        // Line i's top is margin plus i line spacings, the room layoutChart reserved above the
        // plot.
        const double top = margin + i * lineSpacing;
        const QRectF line = metrics.horizontalAdvance(text) <= layout.plot.width()
            ? QRectF(layout.plot.left(), top, layout.plot.width(), lineSpacing)
            : QRectF(margin, top, layout.size.width() - 2.0 * margin, lineSpacing);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

void paintSeries(QPainter& painter, const PointSeries& series, const QColor& colour, const PlotMapping& mapping)
{
    const std::vector<SeriesPoint>& points = series.points();
    // A single point makes no line and is not drawn.
    if (points.size() < 2)
        return;
    DevicePolyline line(painter);
    for (const SeriesPoint& p : points)
        line.add(mapping.toPixel(p.x, p.y));
    painter.setPen(thinPen(painter, colour));
    line.draw(painter);
}

void paintComparison(QPainter& painter, const PointSeries& curve, const PlotMapping& mapping)
{
    std::vector<QPointF> line;
    for (const SeriesPoint& p : curve.points())
        line.push_back(mapping.toPixel(p.x, p.y));
    painter.setPen(thinPen(painter, comparisonColour, Qt::DashLine));
    // Drawn straight through the painter with the dashed comparison pen.
    painter.drawPolyline(line.data(), static_cast<int>(line.size()));
}

void paintAllSeries(QPainter& painter, const ChartContent& content, const ChartLayout& layout)
{
    painter.save();
    // The clip keeps curves and the steady-state line inside the plot when zoomed or scrolled; the
    // comparison goes first so the series lie over it.
    painter.setClipRect(layout.plot);
    const PlotMapping mapping = layout.mapping();
    if (content.comparison)
        paintComparison(painter, content.comparison->points, mapping);
    for (int i = 0; i < series::count; ++i)
        paintSeries(painter, content.series[i], colourOf(palette::seriesColours[i]), mapping);
    if (content.characteristics)
        paintSteadyState(painter, *content.characteristics, mapping, layout.plot);
    painter.restore();
}

// Over the curves: the legend, cut at the plot's edge where the plot is too
// small for it, the marks whole, their labels, the pinned tips.
void paintAnnotations(QPainter& painter, const ChartContent& content, const ChartLayout& layout)
{
    // Placement is worked out again on every paint from the current layout and the painter's font.
    const ChartAnnotations annotations = annotateChart(content, layout, painter.fontMetrics());
    if (annotations.legend) {
        painter.save();
        // Clipped to the plot so a legend bigger than the plot is cut at its edge; the marks that
        // follow are drawn unclipped and so whole.
        painter.setClipRect(layout.plot);
        paintLegend(painter, content, *annotations.legend);
        painter.restore();
    }
    for (const PlacedMark& m : annotations.marks)
        paintMark(painter, m.mark, m.centre);
    // Labels in the text colour; a mark whose label found no place shows none.
    painter.setPen(colourOf(palette::text));
    for (const PlacedMark& m : annotations.marks)
        if (m.labelBox)
            painter.drawText(*m.labelBox, Qt::AlignCenter, m.label);
    paintPinnedTips(painter, placedTips(content, layout, painter.fontMetrics()));
}

} // namespace

void paintChart(QPainter& painter, const ChartContent& content, const ChartLayout& layout)
{
    // Fills the whole layout size first, which lets the widget declare itself opaque.
    painter.fillRect(QRect(QPoint(0, 0), layout.size), colourOf(palette::background));
    paintTitle(painter, layout);
    paintGrid(painter, layout.plot, layout.mapping(), layout.xTicks, layout.yTicks);
    paintAllSeries(painter, content, layout);
    paintAnnotations(painter, content, layout);
    // The frame and tick labels go after the annotations, over anything drawn up to the plot's
    // edge.
    paintPlotFrame(painter, layout.plot, layout.mapping(), layout.xTicks, layout.yTicks, content.decimalSeparator);
    paintBevel(painter, layout.size);
}

void paintRubberBand(QPainter& painter, const QRect& band)
{
    painter.setPen(thinPen(painter, colourOf(palette::frame), Qt::DotLine));
    // No fill, so the chart stays visible under the band.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(DeviceLines(painter).at(QRectF(band)));
}
