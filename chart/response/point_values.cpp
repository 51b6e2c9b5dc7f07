/*
 * Reads values off the response chart. plottedPointNear finds the plotted response point nearest a
 * pixel, and pointValueLines formats a point's time and value, plus the comparison curve's value
 * where it has a point at exactly that time. valuesNear chains the two for a tooltip, while pinned
 * tips use the formatting alone.
 */
#include "chart/response/point_values.h"

#include "calc/significant_text.h"
#include "input/words.h"

#include <algorithm>

namespace {

std::optional<double> exactAt(const ChartContent& content, double t)
{
    if (!content.comparison)
        return std::nullopt;
    const std::vector<SeriesPoint>& curve = content.comparison->points.points();
    // lower_bound needs the comparison's points sorted by x; only an exact match counts, so a time
    // between its samples gives no exact line.
    const auto found = std::ranges::lower_bound(curve, t, {}, &SeriesPoint::x);
    if (found == curve.end() || found->x != t)
        return std::nullopt;
    return found->y;
}

} // namespace

std::optional<SeriesPoint> plottedPointNear(const ChartContent& content, const ChartLayout& layout, QPointF pixel)
{
    if (!layout.plot.contains(pixel))
        return std::nullopt;
    const PlotMapping mapping = layout.mapping();
    std::optional<SeriesPoint> nearest;
    // Compared only once nearest is set, so its starting zero is never used.
    double nearestDistance = 0;
    for (const SeriesPoint& p : content.series[series::response].points()) {
        const QPointF at = mapping.toPixel(p.x, p.y);
        if (!layout.plot.contains(at))
            continue;
        const QPointF d = at - pixel;
        // Squared distances, checked against the squared reach (8 pixels gives 64). The strict
        // less-than keeps the earlier point on a tie.
        const double distance = QPointF::dotProduct(d, d);
        if (distance <= pointReach * pointReach && (!nearest || distance < nearestDistance)) {
            nearest = p;
            nearestDistance = distance;
        }
    }
    return nearest;
}

QStringList pointValueLines(const ChartContent& content, const SeriesPoint& point)
{
    const auto line = [&](const char* pattern, double value) {
        return QString::fromStdString(words::filled(pattern, {significantText(value, content.decimalSeparator)}));
    };
    QStringList lines{line(words::pointTime, point.x), line(words::pointValue, point.y)};
    if (const std::optional<double> exact = exactAt(content, point.x))
        lines << line(words::pointExactValue, *exact);
    return lines;
}

std::optional<QString> valuesNear(const ChartContent& content, const ChartLayout& layout, QPointF pixel)
{
    const std::optional<SeriesPoint> point = plottedPointNear(content, layout, pixel);
    if (!point)
        return std::nullopt;
    return pointValueLines(content, *point).join(u'\n');
}
