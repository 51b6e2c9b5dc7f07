#include "analysis/step_advice.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "analysis/euler_error.h"
#include "analysis/euler_stability.h"
#include "analysis/no_chart.h"
#include "calc/lanes.h"
#include "input/calculation_error.h"

namespace {

// A run at another step: a chart nobody sees, and its error against the
// exact response, once it has ended.
struct Trial {
    Trial(const ExactResponse& exact, float dt) : errors(exact, dt) {}

    NoChart chart;
    CalculationResult result;
    EulerErrorSink errors;
    std::optional<double> error; // relative; infinite when the run failed or has nothing to compare
};

// Runs the calculation at each step, side by side in lanes, and hands the
// errors to `take` in the steps' order until it wants no more; the runs
// still going then are dropped. Each run's lane is refilled with the next
// step at once, so the shorter runs of the larger steps end first.
void runTrials(const std::vector<float>& steps, const std::function<bool(double)>& take, const Input& input,
               const ExactResponse& exact, std::optional<double> finalValue, std::size_t width)
{
    constexpr double failed = std::numeric_limits<double>::infinity();
    const auto relativeError = [&](const Trial& trial) { return trial.errors.error.relative(finalValue).value_or(failed); };
    Lanes lanes(width);
    std::vector<std::unique_ptr<Trial>> trials(steps.size());
    std::size_t started = 0, taken = 0;
    for (;;) {
        for (; taken < started && trials[taken]->error; ++taken) {
            if (!take(*trials[taken]->error))
                return;
            trials[taken].reset();
        }
        if (taken == steps.size())
            return;
        for (; started < steps.size() && !lanes.full(); ++started) {
            Trial& trial = *(trials[started] = std::make_unique<Trial>(exact, steps[started]));
            try {
                const SimulationParameters p{steps[started], input.parameters.T};
                if (!lanes.start(started, input.coefficients, p, trial.chart, trial.result, &trial.errors))
                    trial.error = relativeError(trial);
            } catch (const CalculationError&) {
                trial.error = failed;
            }
        }
        for (const Lanes::Ended& ended : lanes.advance()) {
            if (ended.failure)
                std::rethrow_exception(ended.failure);
            Trial& trial = *trials[ended.key];
            trial.error = ended.error ? failed : relativeError(trial);
        }
    }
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

// A step the search may run, or the entered one, whose error is known.
struct Candidate {
    float dt;
    bool known;
};

// The steps the search goes through in its order, as far as its budget
// reaches; the rest of the search only stops sooner.
std::vector<Candidate> candidates(const StepSeriesSearch& search)
{
    const bool errorKnown = search.enteredError.has_value();
    std::int64_t budget = search.budget;
    std::vector<Candidate> list;
    for (StepSeries series(search.largest);; series.next()) {
        const float dt = series.current();
        if (!(dt > 0))
            return list;
        const bool known = errorKnown && dt == search.entered;
        const double steps = known ? 0 : search.T / dt;
        if (steps > double(budget)) {
            if (errorKnown && dt > search.entered)
                continue; // only the known step can still be afforded
            return list;
        }
        if (!search.usable(dt))
            continue;
        budget -= std::int64_t(steps);
        list.push_back({dt, known});
    }
}

// The search's decision, from the steps' errors in the series' order.
class SearchRule {
public:
    SearchRule(float entered, std::optional<double> enteredError) : entered_(entered), enteredError_(enteredError) {}

    // False once no more errors are wanted.
    bool add(float dt, double error)
    {
        if (enteredError_ && dt > entered_ && error < *enteredError_)
            advice_.enteredTooSmall = true;
        if (error <= stepAdviceTolerance) {
            advice_.dt = dt;
            advice_.meetsTolerance = true;
            return false;
        }
        if (error < smallestError_) {
            smallestError_ = error;
            advice_.dt = dt;
        }
        grown_ = error > previous_ ? grown_ + 1 : 0;
        previous_ = error;
        return grown_ < 2;
    }

    const StepAdvice& advice() const { return advice_; }

private:
    const float entered_;
    const std::optional<double> enteredError_;
    StepAdvice advice_;
    double smallestError_ = std::numeric_limits<double>::infinity();
    double previous_ = std::numeric_limits<double>::infinity();
    int grown_ = 0;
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

StepAdvice searchStepSeries(const StepSeriesSearch& search, const StepTrials& trials)
{
    const std::vector<Candidate> list = candidates(search);
    std::vector<float> runs;
    for (const Candidate& c : list)
        if (!c.known)
            runs.push_back(c.dt);
    SearchRule rule(search.entered, search.enteredError);
    std::size_t next = 0;
    // Hands over the entered step's error where it comes next; false once
    // no more errors are wanted.
    const auto takeKnown = [&] {
        for (; next < list.size() && list[next].known; ++next)
            if (!rule.add(list[next].dt, *search.enteredError))
                return false;
        return next < list.size();
    };
    if (takeKnown())
        trials(runs, [&](double error) { return rule.add(list[next++].dt, error) && takeKnown(); });
    return rule.advice();
}

StepAdvice adviseStep(const AnalysisCollector& run, const Analysis& analysis, std::size_t lanes)
{
    const SimulationParameters& p = run.input().parameters;
    if (!(p.dt > 0) || !(p.T > 0) || !std::isfinite(p.dt) || analysis.stability != Stability::stable)
        return {};
    const StepSeriesSearch search{double(p.T) / 1000, p.T, stepAdviceBudget(run.steps()), p.dt,
                                  analysis.maxErrorRelative,
                                  [&](float dt) { return eulerStability(analysis.poles, dt).stable; }};
    return searchStepSeries(search, [&](const std::vector<float>& steps, const std::function<bool(double)>& take) {
        runTrials(steps, take, run.input(), run.exactResponse(), analysis.finalValue, lanes);
    });
}
