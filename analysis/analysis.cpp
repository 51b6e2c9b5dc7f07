#include "analysis/analysis.h"

#include "analysis/euler_error.h"
#include "analysis/exact_metrics.h"
#include "analysis/exact_response.h"

namespace {

// The band formed as the run forms its own, at the analysis's width: an
// output between the run's edges and the analysis's would otherwise count
// differently in the two. Only where the final value b3/a3 exists.
SettlingBand runsBand(const Coefficients& c, double bandPercent)
{
    const Extended gain = Extended(c.b3) / c.a3;
    return {static_cast<float>(upperBandEdge(gain, bandPercent)), static_cast<float>(lowerBandEdge(gain, bandPercent))};
}

std::vector<double> exactAtPlotted(const ExactResponse& exact, const PointSeries& response)
{
    std::vector<double> times;
    for (const SeriesPoint& p : response.points())
        times.push_back(p.x);
    return exact.at(times);
}

} // namespace

// Every Euler step beside the exact response, and the Euler metrics.
class AnalysisCollector::Comparison {
public:
    Comparison(const Coefficients& c, float dt, std::optional<double> yfinal, double bandPercent)
        : system(stateSpace(c)), exact(system), systemPoles(poles(c)), errors(exact, dt)
    {
        // Metrics relate the response to a steady state, which only a stable
        // system with a final value other than 0 has.
        if (stability(systemPoles) == Stability::stable && yfinal && *yfinal != 0)
            eulerMetrics.emplace(*yfinal, runsBand(c, bandPercent));
    }

    void add(float t, float y)
    {
        errors.addStep(t, y);
        if (eulerMetrics)
            eulerMetrics->add(t, y);
        ++steps;
    }

    const StateSpace system;
    const ExactResponse exact;
    const std::vector<Pole> systemPoles;
    EulerErrorSink errors;
    std::optional<StepMetricsTracker> eulerMetrics; // only where the metrics are defined
    std::int64_t steps = 0;
};

AnalysisCollector::AnalysisCollector(double bandPercent) : bandPercent_(bandPercent) {}

AnalysisCollector::~AnalysisCollector() = default;

void AnalysisCollector::begin(const Coefficients& c, const SimulationParameters& p, std::optional<double> finalValue)
{
    input_ = Input{c, p};
    finalValue_ = finalValue;
    comparison_.reset();
    if (c.a0 == 0)
        return;
    comparison_ = std::make_unique<Comparison>(c, p.dt, finalValue, bandPercent_);
}

void AnalysisCollector::addStep(float t, float y)
{
    if (comparison_) // a run with a0 = 0 fails before its first step
        comparison_->add(t, y);
}

Analysis AnalysisCollector::systemPart(const PointSeries& response) const
{
    const SimulationParameters& p = input_->parameters;
    Analysis a;
    a.dt = p.dt;
    a.bandPercent = bandPercent_;
    a.finalValue = finalValue_;
    a.poles = comparison_->systemPoles;
    a.stability = stability(a.poles);
    a.euler = eulerStability(a.poles, p.dt);
    if (comparison_->eulerMetrics) {
        a.exactMetrics = p.T > 0 ? exactStepMetrics(comparison_->system, a.poles, *a.finalValue, bandPercent_, p.T)
                                 : StepMetrics{};
        a.eulerMetrics = StepMetrics{};
    }
    a.exactAtPlotted = exactAtPlotted(comparison_->exact, response);
    return a;
}

std::optional<Analysis> AnalysisCollector::analysisOfSystem(const PointSeries& response) const
{
    if (!comparison_)
        return std::nullopt;
    return systemPart(response);
}

std::optional<Analysis> AnalysisCollector::analysis(const PointSeries& response) const
{
    if (!comparison_)
        return std::nullopt;
    Analysis a = systemPart(response);
    a.completed = true;
    if (comparison_->eulerMetrics)
        a.eulerMetrics = comparison_->eulerMetrics->metrics();
    a.maxError = comparison_->errors.error.largest();
    a.maxErrorRelative = comparison_->errors.error.relative(finalValue_);
    a.errorScale = errorScale(finalValue_);
    return a;
}

const ExactResponse& AnalysisCollector::exactResponse() const
{
    return comparison_->exact;
}

std::int64_t AnalysisCollector::steps() const
{
    return comparison_->steps;
}
