#include "calc/analysis/analysis.h"

#include "calc/analysis/euler_error.h"
#include "calc/analysis/exact_response.h"
#include "calc/analysis/no_chart.h"
#include "calc/analysis/step_advice.h"
#include "calc/simulation.h"

namespace {

// Takes every Euler step of the rerun calculation beside the exact response
// at its nominal time k·dt: the updates use dt itself, the float time only
// drifts from it.
class ComparisonSink : public StepSink {
public:
    ComparisonSink(const ExactResponse& exact, float dt, std::optional<double> yfinal, double bandPercent)
        : grid_(exact.grid(dt)), dt_(dt)
    {
        if (yfinal) {
            exactMetrics.emplace(*yfinal, bandPercent, StepMetricsTracker::Peak::refined);
            eulerMetrics.emplace(*yfinal, bandPercent, StepMetricsTracker::Peak::sampled);
        }
    }

    void addStep(float t, float y) override
    {
        const double exact = grid_.value();
        error.add(y, exact);
        if (exactMetrics) {
            exactMetrics->add(double(steps_) * dt_, exact);
            eulerMetrics->add(t, y);
        }
        grid_.advance();
        ++steps_;
    }

    EulerError error;
    std::optional<StepMetricsTracker> exactMetrics, eulerMetrics;

private:
    ExactResponse::Grid grid_;
    double dt_;
    std::int64_t steps_ = 0;
};

std::vector<double> exactAtPlotted(const ExactResponse& exact, const PointSeries& response)
{
    std::vector<double> times;
    for (const SeriesPoint& p : response.points())
        times.push_back(p.x);
    return exact.at(times);
}

} // namespace

std::optional<Analysis> analyse(const Input& input, double bandPercent, const PointSeries& response)
{
    const Coefficients& c = input.coefficients;
    const SimulationParameters& p = input.parameters;
    if (c.a0 == 0)
        return std::nullopt;

    Analysis a;
    a.dt = p.dt;
    a.bandPercent = bandPercent;
    if (c.a3 != 0)
        a.finalValue = double(c.b3) / c.a3;
    const StateSpace system = stateSpace(c);
    a.poles = poles(system);
    a.stable = isStable(a.poles);
    a.euler = eulerStability(a.poles, p.dt);

    const ExactResponse exact(system);
    const bool settles = a.stable && a.finalValue && *a.finalValue != 0;
    ComparisonSink sink(exact, p.dt, settles ? a.finalValue : std::nullopt, bandPercent);
    NoChart chart;
    CalculationResult rerun;
    simulate(c, p, chart, rerun, sink);

    if (settles) {
        a.exactMetrics = sink.exactMetrics->metrics();
        a.eulerMetrics = sink.eulerMetrics->metrics();
    }
    a.maxError = sink.error.largest();
    a.maxErrorRelative = sink.error.relative();
    a.suggestedDt = suggestedStep(c, p, exact, a.maxErrorRelative);
    a.exactAtPlotted = exactAtPlotted(exact, response);
    return a;
}
