#include "chart/response/chart_painter.h"

#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"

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
        const double top = margin + i * lineSpacing;
        const QRectF line = metrics.horizontalAdvance(text) <= layout.plot.width()
            ? QRectF(layout.plot.left(), top, layout.plot.width(), lineSpacing)
            : QRectF(margin, top, layout.size.width() - 2.0 * margin, lineSpacing);
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
    }
}

// A point on the device's pixel grid. Qt's aliased raster leaves pixels out
// of a polyline whose segments are shorter than a pixel and start between
// pixels; from grid points every segment joins the next without a gap.
QPointF onPixelGrid(QPointF point, double pixelRatio)
{
    return QPointF(std::round(point.x() * pixelRatio), std::round(point.y() * pixelRatio)) / pixelRatio;
}

// One polyline a series, which is what keeps thousands of points cheap. On
// pixels, points on the same pixel as the one before add nothing; a vector
// picture gets every point as it is, so that zoomed or printed the curve
// is as smooth as the data.
void paintSeries(QPainter& painter, const PointSeries& series, const QColor& colour, const PlotMapping& mapping)
{
    const std::vector<SeriesPoint>& points = series.points();
    if (points.size() < 2)
        return;
    const bool onPixels = drawsPixels(painter);
    const double pixelRatio = painter.device()->devicePixelRatioF();
    const auto pixel = [&](const SeriesPoint& p) {
        const QPointF exact = mapping.toPixel(p.x, p.y);
        return onPixels ? onPixelGrid(exact, pixelRatio) : exact;
    };
    std::vector<QPointF> line{pixel(points[0])};
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF next = pixel(points[i]);
        if (!onPixels || next != line.back() || line.size() == 1)
            line.push_back(next);
    }
    painter.setPen(thinPen(painter, colour));
    painter.drawPolyline(line.data(), static_cast<int>(line.size()));
}

void paintComparison(QPainter& painter, const PointSeries& curve, const PlotMapping& mapping)
{
    std::vector<QPointF> line;
    for (const SeriesPoint& p : curve.points())
        line.push_back(mapping.toPixel(p.x, p.y));
    painter.setPen(thinPen(painter, comparisonColour, Qt::DashLine));
    painter.drawPolyline(line.data(), static_cast<int>(line.size()));
}

void paintAllSeries(QPainter& painter, const ChartContent& content, const ChartLayout& layout)
{
    painter.save();
    painter.setClipRect(layout.plot);
    const PlotMapping mapping = layout.mapping();
    if (content.comparison)
        paintComparison(painter, content.comparison->points, mapping);
    for (int i = 0; i < series::count; ++i)
        paintSeries(painter, content.series[i], colourOf(palette::seriesColours[i]), mapping);
    painter.restore();
}

// The response's points that would lie under the box.
std::size_t pointsUnder(const QRectF& box, const PointSeries& series, const PlotMapping& mapping)
{
    return std::ranges::count_if(series.points(),
                                 [&](const SeriesPoint& p) { return box.contains(mapping.toPixel(p.x, p.y)); });
}

// A line sample and a name per row, in a box in the plot's corner that hides
// the fewest response points, the lower right first.
void paintLegend(QPainter& painter, const ChartContent& content, const ChartLayout& layout)
{
    using chartSpacing::margin;
    constexpr double sampleLength = 24.0, gap = 6.0;
    const ComparisonCurve& comparison = *content.comparison;
    const PointSeries& response = content.series[series::response];
    const QString names[] = {QString::fromStdString(comparison.responseName),
                             QString::fromStdString(comparison.curveName)};
    const QPen pens[] = {thinPen(painter, colourOf(palette::seriesColours[series::response])),
                         thinPen(painter, comparisonColour, Qt::DashLine)};

    const QFontMetricsF metrics = painter.fontMetrics();
    const double row = metrics.lineSpacing();
    const double width = gap + sampleLength + gap + std::max(metrics.horizontalAdvance(names[0]),
                                                             metrics.horizontalAdvance(names[1])) + gap;
    const QSizeF size(width, 2 * row + gap);
    const QRectF& plot = layout.plot;
    const double left = plot.left() + margin, right = plot.right() - margin - width;
    const double top = plot.top() + margin, bottom = plot.bottom() - margin - size.height();
    const QRectF corners[] = {{QPointF(right, bottom), size}, {QPointF(right, top), size},
                              {QPointF(left, bottom), size}, {QPointF(left, top), size}};
    const PlotMapping mapping = layout.mapping();
    const QRectF box = *std::ranges::min_element(
        corners, {}, [&](const QRectF& corner) { return pointsUnder(corner, response, mapping); });

    const DeviceLines lines(painter);
    painter.setPen(thinPen(painter, colourOf(palette::legendFrame)));
    painter.setBrush(colourOf(palette::background));
    painter.drawRect(lines.at(box));
    for (int i = 0; i < 2; ++i) {
        const double y = box.top() + gap / 2 + i * row;
        const double middle = y + row / 2;
        painter.setPen(pens[i]);
        painter.drawLine(lines.at(QPointF(box.left() + gap, middle)),
                         lines.at(QPointF(box.left() + gap + sampleLength, middle)));
        painter.setPen(colourOf(palette::text));
        painter.drawText(QRectF(box.left() + 2 * gap + sampleLength, y, width, row), Qt::AlignLeft | Qt::AlignVCenter,
                         names[i]);
    }
}

} // namespace

void paintChart(QPainter& painter, const ChartContent& content, const ChartLayout& layout)
{
    painter.fillRect(QRect(QPoint(0, 0), layout.size), colourOf(palette::background));
    paintTitle(painter, layout);
    paintGrid(painter, layout.plot, layout.mapping(), layout.xTicks, layout.yTicks);
    paintAllSeries(painter, content, layout);
    if (content.comparison)
        paintLegend(painter, content, layout);
    paintPlotFrame(painter, layout.plot, layout.mapping(), layout.xTicks, layout.yTicks, content.decimalSeparator);
    paintBevel(painter, layout.size);
}

void paintRubberBand(QPainter& painter, const QRect& band)
{
    painter.setPen(thinPen(painter, colourOf(palette::frame), Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(DeviceLines(painter).at(QRectF(band)));
}
