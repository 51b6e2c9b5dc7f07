#include "chart/response/point_values.h"

#include "calc/significant_text.h"
#include "input/words.h"

#include <algorithm>
#include <limits>

namespace {

std::optional<SeriesPoint> nearestInView(const PointSeries& series, const ChartLayout& layout, QPointF pixel)
{
    const PlotMapping mapping = layout.mapping();
    std::optional<SeriesPoint> nearest;
    double nearestDistance = std::numeric_limits<double>::infinity();
    for (const SeriesPoint& p : series.points()) {
        const QPointF at = mapping.toPixel(p.x, p.y);
        if (!layout.plot.contains(at))
            continue;
        const QPointF d = at - pixel;
        const double distance = QPointF::dotProduct(d, d);
        if (distance < nearestDistance) {
            nearest = p;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<double> exactAt(const ChartContent& content, double t)
{
    if (!content.comparison)
        return std::nullopt;
    const std::vector<SeriesPoint>& curve = content.comparison->points.points();
    const auto found = std::ranges::lower_bound(curve, t, {}, &SeriesPoint::x);
    if (found == curve.end() || found->x != t)
        return std::nullopt;
    return found->y;
}

} // namespace

std::optional<QString> valuesNear(const ChartContent& content, const ChartLayout& layout, QPointF pixel)
{
    if (!layout.plot.contains(pixel))
        return std::nullopt;
    const std::optional<SeriesPoint> point = nearestInView(content.series[series::response], layout, pixel);
    if (!point)
        return std::nullopt;
    const auto line = [&](const char* pattern, double value) {
        return QString::fromStdString(words::filled(pattern, {significantText(value, content.decimalSeparator)}));
    };
    QString text = line(words::pointTime, point->x) + u'\n' + line(words::pointValue, point->y);
    if (const std::optional<double> exact = exactAt(content, point->x))
        text += u'\n' + line(words::pointExactValue, *exact);
    return text;
}
