/*
 * Suggests a step by walking the series 1, 2, 5 × 10^k down from the entered step and rerunning
 * the simulation at each candidate. ErrorSink compares every Euler output with the exact response
 * at k·dt. All the trials share one step budget by reference, and running it out throws
 * BudgetSpent, which ends the whole search without a suggestion.
 */
#include "calc/analysis/step_advice.h"

#include <cmath>

#include "calc/analysis/euler_error.h"
#include "calc/analysis/euler_stability.h"
#include "calc/analysis/no_chart.h"
#include "calc/simulation.h"
#include "input/calculation_error.h"

namespace {

// Steps beyond the budget end the search.
struct BudgetSpent {};

// Compares every step with the exact response and counts the budget down.
class ErrorSink : public StepSink {
public:
    ErrorSink(const ExactResponse& exact, float dt, std::int64_t& budget) : grid_(exact.grid(dt)), budget_(budget) {}

    void addStep(float, float y) override
    {
        // Decremented before the step is used, so a budget of n allows n steps and the step after
        // them throws.
        if (--budget_ < 0)
            throw BudgetSpent();
        error.add(y, grid_.value());
        grid_.advance();
    }

    EulerError error;

private:
    ExactResponse::Grid grid_;
    std::int64_t& budget_;
};

std::optional<double> trialRelativeError(const Coefficients& c, const SimulationParameters& p,
                                         const ExactResponse& exact, std::int64_t& budget)
{
    NoChart chart;
    CalculationResult result;
    ErrorSink sink(exact, p.dt, budget);
    try {
        simulate(c, p, chart, result, sink);
    } catch (const CalculationError&) {
        return std::nullopt; // an overflow is no answer
    }
    return sink.error.relative();
}

// The series 1, 2, 5 × 10^k downwards from the largest member not above dt.
class StepSeries {
public:
    // The decade starts one above the one holding dt. For dt = 0.0003 it is −3, and 1e-3 and 5e-4
    // are stepped past to reach 2e-4.
    explicit StepSeries(float dt) : decade_(std::floor(std::log10(double(dt))) + 1)
    {
        while (current() > dt)
            next();
    }

    float current() const { return float(mantissas[index_] * std::pow(10.0, decade_)); }

    void next()
    {
        // From mantissa 1 the series drops to 5 of the decade below, as in 2e-4 → 1e-4 → 5e-5.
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

std::optional<float> suggestedStep(const Coefficients& c, const SimulationParameters& p,
                                   const ExactResponse& exact, std::optional<double> enteredRelativeError)
{
    if (!(p.dt > 0) || !(p.T > 0) || !std::isfinite(p.dt))
        return std::nullopt;
    const std::vector<Pole> roots = poles(stateSpace(c));
    std::int64_t budget = stepAdviceBudget;
    try {
        for (StepSeries series(p.dt);; series.next()) {
            const float dt = series.current();
            // Far enough down the series, the step rounds to float 0 and no step is left to try.
            if (!(dt > 0))
                return std::nullopt;
            if (!eulerStability(roots, dt).stable)
                continue;
            if (double(p.T) / dt > double(budget))
                return std::nullopt; // the run could not finish within what is left
            // The entered step's error is already known from the main run, so that step is not run
            // twice.
            const std::optional<double> error = dt == p.dt && enteredRelativeError
                ? enteredRelativeError
                : trialRelativeError(c, {dt, p.T}, exact, budget);
            if (error && *error <= stepAdviceTolerance)
                return dt;
        }
    } catch (const BudgetSpent&) {
        return std::nullopt;
    }
}
