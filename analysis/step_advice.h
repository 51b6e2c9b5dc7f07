#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "analysis/analysis.h"

// The most steps the search may integrate after a run of `steps` steps:
// with the run's own analysis, an --analysis run then costs at most about
// three times the plain one, or 0,3 s when that is more.
std::int64_t stepAdviceBudget(std::int64_t steps);

// The largest step of the series 1, 2, 5 × 10^k, not above T/1000 (where
// the chart would get fewer than its thousand points), with which Euler is
// stable and the calculation over the same T stays within
// stepAdviceTolerance of the exact response, found by running it again.
// For the run the collector watched, which reached T, and its analysis,
// whose Euler error spares running the entered step again.
StepAdvice adviseStep(const AnalysisCollector& run, const Analysis& analysis);

// A candidate step's relative error; none to pass it over unrun.
using StepTrial = std::function<std::optional<double>(float dt)>;

// The search itself: the series from its largest member not above `largest`
// downwards, the first step whose error is within the tolerance. Each run
// costs T/dt steps, except the step `known`, whose error is already there.
// None once the runs would exceed `budget` steps in all (short of the known
// step), or once the error has grown on two smaller steps in a row: from
// there on single precision only loses more.
std::optional<float> searchStepSeries(double largest, double T, std::int64_t budget, std::optional<float> known,
                                      const StepTrial& trial);
