#include "analysis/step_advice.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/euler_error.h"
#include "analysis/euler_stability.h"
#include "analysis/no_chart.h"
#include "calc/simulation.h"
#include "input/calculation_error.h"

namespace {

// The relative error of a run at another step; infinite when the run fails
// or has nothing to compare.
double trialRelativeError(const Coefficients& c, const SimulationParameters& p, const ExactResponse& exact)
{
    NoChart chart;
    CalculationResult result;
    EulerErrorSink sink(exact, p.dt);
    try {
        simulate(c, p, chart, result, sink);
    } catch (const CalculationError&) {
        return std::numeric_limits<double>::infinity();
    }
    return sink.error.relative().value_or(std::numeric_limits<double>::infinity());
}

// The series 1, 2, 5 × 10^k downwards from the largest member not above a limit.
class StepSeries {
public:
    explicit StepSeries(double limit) : decade_(std::floor(std::log10(limit)) + 1)
    {
        while (current() > limit)
            next();
    }

    float current() const { return float(mantissas[index_] * std::pow(10.0, decade_)); }

    void next()
    {
        if (index_ == 0) {
            index_ = 2;
            --decade_;
        } else {
            --index_;
        }
    }

private:
    static constexpr double mantissas[] = {1, 2, 5};
    double decade_;
    int index_ = 0;
};

} // namespace

std::int64_t stepAdviceBudget(std::int64_t steps)
{
    // Measured in bench/: a step of the search costs about as much as one of
    // the plain run (22 ns), the run's own analysis adds a fifth at most, and
    // 6 million steps take 0,13 s.
    constexpr std::int64_t atLeast = 6'000'000;
    return std::max(atLeast, steps);
}

std::optional<float> searchStepSeries(double largest, double T, std::int64_t budget, std::optional<float> known,
                                      const StepTrial& trial)
{
    double previous = std::numeric_limits<double>::infinity();
    int grown = 0;
    for (StepSeries series(largest);; series.next()) {
        const float dt = series.current();
        if (!(dt > 0))
            return std::nullopt;
        const double steps = dt == known ? 0 : T / dt;
        if (steps > double(budget)) {
            if (known && dt > *known)
                continue; // only the known step can still be afforded
            return std::nullopt;
        }
        const std::optional<double> error = trial(dt);
        if (!error)
            continue;
        budget -= std::int64_t(steps);
        if (*error <= stepAdviceTolerance)
            return dt;
        grown = *error > previous ? grown + 1 : 0;
        if (grown == 2)
            return std::nullopt;
        previous = *error;
    }
}

StepAdvice adviseStep(const AnalysisCollector& run, const Analysis& analysis)
{
    const SimulationParameters& p = run.input().parameters;
    if (!(p.dt > 0) || !(p.T > 0) || !std::isfinite(p.dt) || analysis.stability != Stability::stable)
        return {};
    const std::optional<double> enteredError = analysis.maxErrorRelative;
    const std::optional<float> known = enteredError ? std::optional(p.dt) : std::nullopt;
    const std::optional<float> dt = searchStepSeries(
        double(p.T) / 1000, p.T, stepAdviceBudget(run.steps()), known, [&](float dt) -> std::optional<double> {
            if (!eulerStability(analysis.poles, dt).stable)
                return std::nullopt;
            if (dt == known)
                return enteredError;
            return trialRelativeError(run.input().coefficients, {dt, p.T}, run.exactResponse());
        });
    const bool enteredMisses = enteredError && *enteredError > stepAdviceTolerance;
    return {dt, dt && *dt > p.dt && enteredMisses};
}
