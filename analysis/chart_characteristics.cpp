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
    double end() const { return points_.back().x; }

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

// An overshoot this small, in per cent, is the rounding of a curve that
// reaches its final value from one side: a few units in the last place of
// single precision.
constexpr double leastOvershoot = 1e-4;

using Absence = CharacteristicPoints::Absence;

Absence absenceOf(const Analysis& analysis)
{
    if (analysis.stability == Stability::unstable)
        return Absence::unstable;
    if (analysis.stability == Stability::marginal)
        return Absence::marginal;
    if (analysis.finalValue.value_or(0) == 0)
        return Absence::finalValueZero;
    return Absence::notSettled;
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
    if (metrics && analysis.finalValue && !line.empty()) {
        const double yfinal = *analysis.finalValue;
        if (metrics->riseStart)
            points.riseStart = marked(*metrics->riseStart, 0.1 * yfinal);
        if (metrics->riseEnd)
            points.riseEnd = marked(*metrics->riseEnd, 0.9 * yfinal);
        if (points.riseStart && points.riseEnd)
            points.riseTime = metrics->riseTime;
        if (metrics->settlingTime)
            points.settling = marked(*metrics->settlingTime, line.at(*metrics->settlingTime));
        if (metrics->peak && metrics->peakTime && metrics->overshoot.value_or(0) > leastOvershoot &&
            *metrics->peakTime < line.end()) {
            const double y = line.at(*metrics->peakTime);
            // The largest |y| may be an undershoot, on the other side of 0.
            if (std::signbit(y) == std::signbit(yfinal)) {
                points.peak = marked(*metrics->peakTime, std::copysign(*metrics->peak, y));
                points.overshoot = metrics->overshoot;
            }
        }
    }
    if (!points.riseStart && !points.riseEnd && !points.settling && !points.peak)
        points.absence = absenceOf(analysis);
    return points;
}
