#include "chart/response/chart_legend.h"

#include "chart/chart_furniture.h"
#include "chart/chart_spacing.h"
#include "chart/device_pixels.h"
#include "chart/response/characteristic_marks.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr double sampleLength = 24.0, gap = 6.0;

// A row's sample is a line or a mark; a heading has none and starts at the
// box's edge.
struct LegendRow {
    QString text;
    std::optional<QPen> line;
    std::optional<Mark> mark;

    bool heading() const { return !line && !mark; }
    double textLeft() const { return heading() ? gap : 2 * gap + sampleLength; }
};

std::vector<LegendRow> legendRows(const QPainter& painter, const ChartContent& content)
{
    std::vector<LegendRow> rows;
    if (const std::optional<ComparisonCurve>& comparison = content.comparison) {
        rows.push_back({QString::fromStdString(comparison->responseName),
                        thinPen(painter, colourOf(palette::seriesColours[series::response])), std::nullopt});
        rows.push_back({QString::fromStdString(comparison->curveName),
                        thinPen(painter, colourOf(palette::comparison), Qt::DashLine), std::nullopt});
    }
    if (const std::optional<CharacteristicPoints>& points = content.characteristics) {
        rows.push_back({characteristicsHeading(*points), std::nullopt, std::nullopt});
        for (const MarkedCharacteristic& m : markedCharacteristics(*points, content.decimalSeparator))
            rows.push_back({m.legend, std::nullopt, m.mark});
        if (points->steadyState)
            rows.push_back({steadyStateLegend(*points->steadyState, content.decimalSeparator), steadyStatePen(painter),
                            std::nullopt});
    }
    return rows;
}

// The response's points that would lie under the box.
std::size_t pointsUnder(const QRectF& box, const PointSeries& series, const PlotMapping& mapping)
{
    return std::ranges::count_if(series.points(),
                                 [&](const SeriesPoint& p) { return box.contains(mapping.toPixel(p.x, p.y)); });
}

QRectF legendBox(const std::vector<LegendRow>& rows, const ChartContent& content, const ChartLayout& layout,
                 const QFontMetricsF& metrics)
{
    using chartSpacing::margin;
    double width = 0;
    for (const LegendRow& row : rows)
        width = std::max(width, row.textLeft() + metrics.horizontalAdvance(row.text) + gap);
    const QSizeF size(width, double(rows.size()) * metrics.lineSpacing() + gap);
    const QRectF& plot = layout.plot;
    const double left = plot.left() + margin, right = plot.right() - margin - width;
    const double top = plot.top() + margin, bottom = plot.bottom() - margin - size.height();
    const QRectF corners[] = {{QPointF(right, bottom), size}, {QPointF(right, top), size},
                              {QPointF(left, bottom), size}, {QPointF(left, top), size}};
    const PlotMapping mapping = layout.mapping();
    const PointSeries& response = content.series[series::response];
    return *std::ranges::min_element(
        corners, {}, [&](const QRectF& corner) { return pointsUnder(corner, response, mapping); });
}

} // namespace

bool hasLegend(const ChartContent& content)
{
    return content.comparison || content.characteristics;
}

void paintLegend(QPainter& painter, const ChartContent& content, const ChartLayout& layout)
{
    const std::vector<LegendRow> rows = legendRows(painter, content);
    const QFontMetricsF metrics = painter.fontMetrics();
    const double row = metrics.lineSpacing();
    const QRectF box = legendBox(rows, content, layout, metrics);

    painter.save();
    // Where the plot is too small for it, the legend is cut at its edge.
    painter.setClipRect(layout.plot);
    painter.setPen(thinPen(painter, colourOf(palette::legendFrame)));
    painter.setBrush(colourOf(palette::background));
    const DeviceLines lines(painter);
    painter.drawRect(lines.at(box));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LegendRow& r = rows[i];
        const double y = box.top() + gap / 2 + double(i) * row;
        const double middle = y + row / 2;
        if (r.line) {
            painter.setPen(*r.line);
            painter.drawLine(lines.at(QPointF(box.left() + gap, middle)),
                             lines.at(QPointF(box.left() + gap + sampleLength, middle)));
        } else if (r.mark) {
            paintMark(painter, *r.mark, QPointF(box.left() + gap + sampleLength / 2, middle));
        }
        painter.setPen(colourOf(palette::text));
        painter.drawText(QRectF(box.left() + r.textLeft(), y, box.width(), row), Qt::AlignLeft | Qt::AlignVCenter,
                         r.text);
    }
    painter.restore();
}
