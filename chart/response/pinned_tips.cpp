/*
 * Places and paints the tips of pinned points, each a ring on the point with a box of its value
 * lines beside it. placedTips first collects the boxes of the chart's marks, labels and legend,
 * then places the tips in pinned order, adding each tip's box and ring to that list so later tips
 * avoid earlier ones. pinnedTipAt reruns the whole placement for one pixel and searches from the
 * last tip. paintPinnedTips draws the tips in vector order, so later tips lie on top and hit
 * testing matches what is seen when both get the same content, layout and metrics.
 */
#include "chart/response/pinned_tips.h"

#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"
#include "chart/response/chart_annotations.h"
#include "chart/response/point_values.h"

#include <algorithm>

namespace {

// The ring's radius, the room between the ring and the box, and between the
// box's edge and its text, in the chart's pixels.
constexpr double ringRadius = 3.0, offset = 6.0, padding = 3.0;

QRectF ringBox(QPointF at)
{
    // The box reaches one pixel past the radius so that the ring's stroke is covered, both for
    // later boxes and for clicks; a point at (100, 50) gives (96, 46) to (104, 54).
    const double reach = ringRadius + 1;
    return QRectF(at - QPointF(reach, reach), at + QPointF(reach, reach));
}

// What a tip's box keeps clear of where it can: the marks, their labels,
// the legend and the tips before it.
std::vector<QRectF> annotationBoxes(const ChartContent& content, const ChartLayout& layout,
                                    const QFontMetricsF& metrics)
{
    // The marks, their optional label boxes and the optional legend come from annotateChart with
    // the same content, layout and metrics as the tips.
    const ChartAnnotations annotations = annotateChart(content, layout, metrics);
    std::vector<QRectF> boxes;
    for (const PlacedMark& m : annotations.marks) {
        boxes.push_back(markBox(m.centre));
        if (m.labelBox)
            boxes.push_back(*m.labelBox);
    }
    if (annotations.legend)
        boxes.push_back(*annotations.legend);
    return boxes;
}

// To the upper right of the point, else the upper left, the lower right or
// the lower left, the first inside the plot and clear of the others; where
// none is, the first inside the plot, moved into it if it is too small.
QRectF tipBox(QPointF at, QSizeF size, const QRectF& plot, const std::vector<QRectF>& taken)
{
    // With the point at (100, 80) and a 40 by 20 box: left 54, right 106, above 54, below 86, so
    // the upper right box spans (106, 54) to (146, 74), six pixels off the point on both axes.
    const double left = at.x() - offset - size.width(), right = at.x() + offset;
    const double above = at.y() - offset - size.height(), below = at.y() + offset;
    const QRectF places[] = {{QPointF(right, above), size},
                             {QPointF(left, above), size},
                             {QPointF(right, below), size},
                             {QPointF(left, below), size}};
    const auto inside = [&](const QRectF& place) { return plot.contains(place); };
    const auto clear = [&](const QRectF& place) {
        return std::ranges::none_of(taken, [&](const QRectF& t) { return t.intersects(place); });
    };
    for (const QRectF& place : places)
        if (inside(place) && clear(place))
            return place;
    // The second pass drops the overlap test, so a box may cover marks or earlier tips, but it
    // still stays wholly inside the plot.
    for (const QRectF& place : places)
        if (inside(place))
            return place;
    // The upper right place, clamped into the plot. The max comes last, so a box wider than the
    // plot starts at its left edge: with a plot from 0 to 100 and a 120 wide box, min gives -20
    // and max gives 0.
    const double x = std::max(plot.left(), std::min(right, plot.right() - size.width()));
    const double y = std::max(plot.top(), std::min(above, plot.bottom() - size.height()));
    return {QPointF(x, y), size};
}

} // namespace

std::vector<PlacedTip> placedTips(const ChartContent& content, const ChartLayout& layout, const QFontMetricsF& metrics)
{
    std::vector<PlacedTip> tips;
    // No pinned points: the annotation boxes are never computed.
    if (content.pinned.empty())
        return tips;
    std::vector<QRectF> taken = annotationBoxes(content, layout, metrics);
    const PlotMapping mapping = layout.mapping();
    for (std::size_t i = 0; i < content.pinned.size(); ++i) {
        const SeriesPoint& point = content.pinned[i];
        const QPointF at = mapping.toPixel(point.x, point.y);
        // A point outside the plot gets no tip, but i still counts it, so a tip's index refers to
        // content.pinned and not to the returned vector.
        if (!layout.plot.contains(at))
            continue;
        const QStringList lines = pointValueLines(content, point);
        double width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        // Three lines with a line spacing of 15 and a widest line of 80 give an 86 by 51 box.
        const QSizeF size(width + 2 * padding, double(lines.size()) * metrics.lineSpacing() + 2 * padding);
        tips.push_back({i, at, tipBox(at, size, layout.plot, taken), lines});
        // The tip's own ring is added only after its box is placed; the box starts six pixels from
        // the point and the ring box reaches four, so the two never meet.
        taken.push_back(tips.back().box);
        taken.push_back(ringBox(at));
    }
    return tips;
}

std::optional<std::size_t> pinnedTipAt(const ChartContent& content, const ChartLayout& layout,
                                       const QFontMetricsF& metrics, QPointF pixel)
{
    const std::vector<PlacedTip> tips = placedTips(content, layout, metrics);
    // Searched from the back because later tips are painted over earlier ones.
    const auto hit = std::ranges::find_if(tips.rbegin(), tips.rend(), [&](const PlacedTip& tip) {
        return tip.box.contains(pixel) || ringBox(tip.at).contains(pixel);
    });
    return hit == tips.rend() ? std::nullopt : std::optional(hit->index);
}

void paintPinnedTips(QPainter& painter, const std::vector<PlacedTip>& tips)
{
    // Rows use the painter's font, while the boxes were sized with the metrics given to
    // placedTips; the text fits only when both are the same font.
    const double row = QFontMetricsF(painter.fontMetrics()).lineSpacing();
    const DeviceLines lines(painter);
    for (const PlacedTip& tip : tips) {
        // save and restore keep the antialiasing to the ring, so the box and text after it are
        // drawn with the painter's earlier hints.
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(thinPen(painter, colourOf(palette::text)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(tip.at, ringRadius, ringRadius);
        painter.restore();

        painter.setPen(thinPen(painter, colourOf(palette::legendFrame)));
        painter.setBrush(colourOf(palette::background));
        painter.drawRect(lines.at(tip.box));
        painter.setPen(colourOf(palette::text));
        // Row i starts at top + padding + i times the row height and is centred vertically within
        // it.
        for (qsizetype i = 0; i < tip.lines.size(); ++i)
            painter.drawText(QRectF(tip.box.left() + padding, tip.box.top() + padding + double(i) * row,
                                    tip.box.width() - padding, row),
                             Qt::AlignLeft | Qt::AlignVCenter, tip.lines[i]);
    }
}
