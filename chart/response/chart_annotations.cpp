/*
 * Works out where the chart's marks, legend and mark labels go for one layout and font.
 * annotateChart maps each characteristic point to pixels and keeps only those in view, then
 * legendBox picks the legend's corner with the marks already known, and placeLabels fits each
 * label around its mark against everything placed before it. Placement is greedy and
 * order-dependent: mark boxes and the legend are reserved first, and each label placed then blocks
 * the labels after it. Plotted points of the response and of the comparison curve are counted to
 * choose among candidate boxes, one pass over both curves per candidate.
 */
#include "chart/response/chart_annotations.h"

#include "chart/chart_spacing.h"
#include "chart/response/chart_legend.h"

#include <algorithm>
#include <tuple>

namespace {

// Between a mark and its label, and the label's text and its box's edge.
constexpr double labelGap = 2.0;

// A point on a plot's edge maps there give or take rounding.
bool inView(const QRectF& plot, QPointF centre)
{
    // The half-pixel slack keeps a point that rounding puts just past the plot's edge, say 0.3
    // pixels right of it, counted in view; a point further out gets no mark.
    return plot.adjusted(-0.5, -0.5, 0.5, 0.5).contains(centre);
}

// The curves' plotted points under a box: the response's and the exact
// response's.
std::size_t pointsUnder(const QRectF& box, const ChartContent& content, const PlotMapping& mapping)
{
    // Counts by mapping every plotted point to pixels. Of the recorded series only
    // series::response is counted.
    const auto under = [&](const PointSeries& series) {
        return std::size_t(std::ranges::count_if(
            series.points(), [&](const SeriesPoint& p) { return box.contains(mapping.toPixel(p.x, p.y)); }));
    };
    return under(content.series[series::response]) + (content.comparison ? under(content.comparison->points) : 0);
}

// A mark counts when any part of its box touches the given box, not just its centre.
std::size_t marksUnder(const QRectF& box, const std::vector<PlacedMark>& marks)
{
    return std::size_t(std::ranges::count_if(marks, [&](const PlacedMark& m) { return box.intersects(markBox(m.centre)); }));
}

QRectF legendBox(const ChartContent& content, const ChartLayout& layout, const QFontMetricsF& metrics,
                 const std::vector<PlacedMark>& marks)
{
    using chartSpacing::margin;
    const QSizeF size = legendSize(content, metrics);
    const QRectF& plot = layout.plot;
    // The four candidates sit a margin inside the plot's corners; on a plot smaller than the
    // legend, right falls left of left and the box runs past the plot, which paintAnnotations
    // clips.
    const double left = plot.left() + margin, right = plot.right() - margin - size.width();
    const double top = plot.top() + margin, bottom = plot.bottom() - margin - size.height();
    const QRectF corners[] = {{QPointF(right, bottom), size}, {QPointF(right, top), size},
                              {QPointF(left, bottom), size}, {QPointF(left, top), size}};
    const PlotMapping mapping = layout.mapping();
    // Tuples compare in order, so a corner under fewer marks always wins and plotted points only
    // break ties; among equal tuples min_element keeps the first, so the lower right goes first,
    // then upper right, lower left and upper left.
    return *std::ranges::min_element(corners, {}, [&](const QRectF& corner) {
        return std::tuple(marksUnder(corner, marks), pointsUnder(corner, content, mapping));
    });
}

// The places for a label of `size` beside a mark, around it from its upper
// right.
std::vector<QRectF> labelPlaces(QPointF centre, QSizeF size)
{
    const QRectF mark = markBox(centre);
    // Side places leave labelGap between the mark and the label box; above puts the box's bottom
    // on the mark's top and below puts its top on the mark's bottom.
    const double right = mark.right() + labelGap, left = mark.left() - labelGap - size.width();
    const double above = mark.top() - size.height(), below = mark.bottom();
    // The centred places sit straight over or under the mark, so they get an extra labelGap
    // vertically instead of sideways.
    const double middle = centre.x() - size.width() / 2;
    return {{QPointF(right, above), size},  {QPointF(right, below), size}, {QPointF(left, above), size},
            {QPointF(left, below), size},   {QPointF(middle, above - labelGap), size},
            {QPointF(middle, below + labelGap), size}};
}

void placeLabels(std::vector<PlacedMark>& marks, const std::optional<QRectF>& legend, const ChartContent& content,
                 const ChartLayout& layout, const QFontMetricsF& metrics)
{
    const PlotMapping mapping = layout.mapping();
    // The marks' boxes first, in the marks' order.
    std::vector<QRectF> taken;
    for (const PlacedMark& m : marks)
        taken.push_back(markBox(m.centre));
    if (legend)
        taken.push_back(*legend);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        PlacedMark& m = marks[i];
        // The text's advance plus labelGap on each side, one line high: a 40-pixel label gets a
        // 44-pixel-wide box.
        const QSizeF size(metrics.horizontalAdvance(m.label) + 2 * labelGap, metrics.height());
        std::optional<QRectF> best;
        std::size_t fewest = 0;
        for (const QRectF& place : labelPlaces(m.centre, size)) {
            // A place must lie wholly in the plot and clear of every other mark, the legend and
            // every label already placed; entry i of taken is this mark's own box, because the
            // marks went in first and in order.
            bool clear = layout.plot.contains(place);
            for (std::size_t j = 0; j < taken.size() && clear; ++j)
                clear = j == i || !taken[j].intersects(place);
            if (!clear)
                continue;
            const std::size_t covered = pointsUnder(place, content, mapping);
            // Strictly fewer keeps the earliest clear place among ties, so the upper right wins
            // when places cover as many points; fewest is only read once best is set.
            if (!best || covered < fewest) {
                best = place;
                fewest = covered;
            }
        }
        // With no clear place the label stays unset and is not painted, and it reserves nothing
        // for later labels.
        if (best) {
            m.labelBox = best;
            taken.push_back(*best);
        }
    }
}

} // namespace

ChartAnnotations annotateChart(const ChartContent& content, const ChartLayout& layout, const QFontMetricsF& metrics)
{
    ChartAnnotations annotations;
    const PlotMapping mapping = layout.mapping();
    // Marks come in markedCharacteristics' legend order, which decides which label is placed first
    // in a crowded spot.
    if (content.characteristics)
        for (const MarkedCharacteristic& m : markedCharacteristics(*content.characteristics, content.decimalSeparator))
            if (const QPointF centre = mapping.toPixel(m.point.t, m.point.y); inView(layout.plot, centre))
                annotations.marks.push_back({m.mark, centre, m.label, std::nullopt});
    // The legend is placed after the marks so its corner can avoid them, and labels last so they
    // avoid both.
    if (hasLegend(content))
        annotations.legend = legendBox(content, layout, metrics, annotations.marks);
    placeLabels(annotations.marks, annotations.legend, content, layout, metrics);
    return annotations;
}
