#include "analysis/chart_characteristics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The curve as a chart draws it: straight between its points, level beyond
// its ends.
class Polyline {
public:
    explicit Polyline(std::vector<SeriesPoint> points) : points_(std::move(points)) {}

    bool empty() const { return points_.empty(); }

    double at(double t) const
    {
        const auto after = std::ranges::upper_bound(points_, t, {}, &SeriesPoint::x);
        if (after == points_.begin())
            return points_.front().y;
        if (after == points_.end())
            return points_.back().y;
        const SeriesPoint& a = *(after - 1);
        const SeriesPoint& b = *after;
        return a.y + (t - a.x) / (b.x - a.x) * (b.y - a.y);
    }

private:
    std::vector<SeriesPoint> points_;
};

// The exact response at the plotted times; none when it was not computed
// for these points.
Polyline exactLine(const PointSeries& response, const std::vector<double>& exact)
{
    const std::vector<SeriesPoint>& plotted = response.points();
    if (exact.size() != plotted.size())
        return Polyline({});
    std::vector<SeriesPoint> points;
    for (std::size_t i = 0; i < plotted.size(); ++i)
        points.push_back({plotted[i].x, exact[i]});
    return Polyline(std::move(points));
}

std::optional<MarkedPoint> marked(double t, double y)
{
    if (!std::isfinite(t) || !std::isfinite(y))
        return std::nullopt;
    return MarkedPoint{t, y};
}

} // namespace

CharacteristicPoints characteristicPoints(const Analysis& analysis, const PointSeries& response,
                                          CharacteristicPoints::Curve curve)
{
    CharacteristicPoints points;
    points.curve = curve;
    if (analysis.stability == Stability::stable && analysis.finalValue)
        points.steadyState = analysis.finalValue;

    const bool onExact = curve == CharacteristicPoints::Curve::exact;
    const std::optional<StepMetrics>& metrics = onExact ? analysis.exactMetrics : analysis.eulerMetrics;
    const Polyline line = onExact ? exactLine(response, analysis.exactAtPlotted) : Polyline(response.points());
    // The metrics exist only for a final value other than 0.
    if (!metrics || !analysis.finalValue || line.empty())
        return points;
    const double yfinal = *analysis.finalValue;
    if (metrics->riseStart)
        points.riseStart = marked(*metrics->riseStart, 0.1 * yfinal);
    if (metrics->riseEnd)
        points.riseEnd = marked(*metrics->riseEnd, 0.9 * yfinal);
    if (metrics->settlingTime)
        points.settling = marked(*metrics->settlingTime, line.at(*metrics->settlingTime));
    if (metrics->peak && metrics->peakTime)
        points.peak = marked(*metrics->peakTime, std::copysign(*metrics->peak, line.at(*metrics->peakTime)));
    return points;
}
