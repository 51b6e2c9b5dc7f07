#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/analysis.h"
#include "calc/lanes.h"

// The most steps the search may integrate after a run of `steps` steps:
// with the run's own analysis, an --analysis run then costs at most about
// three times the plain one, or 0,3 s when that is more.
std::int64_t stepAdviceBudget(std::int64_t steps);

// The largest step of the series 1, 2, 5 × 10^k, not above T/1000 (where
// the chart would get fewer than its thousand points), with which Euler is
// stable and the calculation over the same T stays within
// stepAdviceTolerance of the exact response, relative as the run's own
// error is, found by running it again; when no step does, the one with the
// smallest error. For the run the collector watched, which reached T, and
// its analysis, whose Euler error spares running the entered step again.
// The runs go side by side in that many lanes (calc/lanes.h); the advice is
// the same with any number. Two by default: a trial's step also advances
// the exact response, so two lanes already fill the core, and more would
// only run further ahead of the search's decision (bench/README.md,
// "Advise").
StepAdvice adviseStep(const AnalysisCollector& run, const Analysis& analysis,
                      std::size_t lanes = std::min<std::size_t>(2, Lanes::standardWidth));

// Runs the calculation at each of the steps and hands each run's relative
// error (infinite when it failed) to `take`, in the steps' order, until
// take returns false.
using StepTrials = std::function<void(const std::vector<float>& steps, const std::function<bool(double)>& take)>;

// What the search goes through.
struct StepSeriesSearch {
    double largest = 0;      // the series starts at its largest member not above this
    double T = 0;            // a run at step dt costs T/dt steps
    std::int64_t budget = 0; // the most steps all runs together may cost
    float entered = 0;       // the run's own step
    std::optional<double> enteredError; // its relative error, when known: that step needs no run
    std::function<bool(float)> usable;  // a step that is not is passed over unrun
};

// The search itself: the series from the top downwards, the first step
// whose error is within the tolerance. A step whose run would exceed the
// budget (short of the entered step, whose error is there) ends it, and so
// does an error grown on two smaller steps in a row: from there on single
// precision only loses more. Which steps it runs does not depend on their
// errors, so `trials` gets them all at once, and may run them side by side.
StepAdvice searchStepSeries(const StepSeriesSearch& search, const StepTrials& trials);
