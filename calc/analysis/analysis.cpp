#include "calc/analysis/analysis.h"

#include "calc/analysis/euler_error.h"
#include "calc/analysis/exact_response.h"
#include "calc/analysis/step_advice.h"

// Every Euler step beside the exact response at its nominal time k·dt: the
// updates use dt itself, the float time only drifts from it.
class AnalysisCollector::Comparison {
public:
    Comparison(const StateSpace& system, float dt, std::optional<double> yfinal, double bandPercent)
        : exact(system), systemPoles(poles(system)), grid_(exact.grid(dt)), dt_(dt)
    {
        // Metrics relate the response to a steady state, which only a stable
        // system with a final value other than 0 has.
        if (isStable(systemPoles) && yfinal && *yfinal != 0) {
            exactMetrics.emplace(*yfinal, bandPercent, StepMetricsTracker::Peak::refined);
            eulerMetrics.emplace(*yfinal, bandPercent, StepMetricsTracker::Peak::sampled);
        }
    }

    void add(float t, float y)
    {
        const double value = grid_.value();
        error.add(y, value);
        if (exactMetrics) {
            exactMetrics->add(double(steps_) * dt_, value);
            eulerMetrics->add(t, y);
        }
        grid_.advance();
        ++steps_;
    }

    const ExactResponse exact;
    const std::vector<Pole> systemPoles;
    EulerError error;
    std::optional<StepMetricsTracker> exactMetrics, eulerMetrics; // only where the metrics are defined

private:
    ExactResponse::Grid grid_;
    double dt_;
    std::int64_t steps_ = 0;
};

namespace {

std::optional<double> finalValue(const Coefficients& c)
{
    return c.a3 != 0 ? std::optional(double(c.b3) / c.a3) : std::nullopt;
}

std::vector<double> exactAtPlotted(const ExactResponse& exact, const PointSeries& response)
{
    std::vector<double> times;
    for (const SeriesPoint& p : response.points())
        times.push_back(p.x);
    return exact.at(times);
}

} // namespace

AnalysisCollector::AnalysisCollector(double bandPercent) : bandPercent_(bandPercent) {}

AnalysisCollector::~AnalysisCollector() = default;

void AnalysisCollector::begin(const Coefficients& c, const SimulationParameters& p)
{
    input_ = Input{c, p};
    comparison_.reset();
    if (c.a0 == 0)
        return;
    comparison_ = std::make_unique<Comparison>(stateSpace(c), p.dt, finalValue(c), bandPercent_);
}

void AnalysisCollector::addStep(float t, float y)
{
    if (comparison_) // a run with a0 = 0 fails before its first step
        comparison_->add(t, y);
}

std::optional<Analysis> AnalysisCollector::analysis(const PointSeries& response) const
{
    if (!comparison_)
        return std::nullopt;
    const Coefficients& c = input_->coefficients;
    const SimulationParameters& p = input_->parameters;
    Analysis a;
    a.dt = p.dt;
    a.bandPercent = bandPercent_;
    a.finalValue = finalValue(c);
    a.poles = comparison_->systemPoles;
    a.stable = isStable(a.poles);
    a.euler = eulerStability(a.poles, p.dt);
    if (comparison_->exactMetrics) {
        a.exactMetrics = comparison_->exactMetrics->metrics();
        a.eulerMetrics = comparison_->eulerMetrics->metrics();
    }
    a.maxError = comparison_->error.largest();
    a.maxErrorRelative = comparison_->error.relative();
    a.suggestedDt = suggestedStep(c, p, comparison_->exact, a.maxErrorRelative);
    a.exactAtPlotted = exactAtPlotted(comparison_->exact, response);
    return a;
}
