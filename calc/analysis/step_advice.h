#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "calc/analysis/exact_response.h"
#include "calc/analysis/poles.h"
#include "input/input_values.h"

// The relative error a suggested step must stay within.
inline constexpr double stepAdviceTolerance = 0.01;

// The most steps the search may integrate after a run of `steps` steps:
// with the run's own analysis, an --analysis run then costs at most about
// three times the plain one, or 0,3 s when that is more.
std::int64_t stepAdviceBudget(std::int64_t steps);

// A step for the entered system and end time.
struct StepAdvice {
    // None when no step of the series meets the tolerance within the budget.
    std::optional<float> dt;
    // The entered step misses the tolerance although a larger one meets it:
    // its single-precision rounding, not Euler's own error, is what spoils it.
    bool enteredTooSmall = false;
};

// The largest step of the series 1, 2, 5 × 10^k, not above T/1000 (where
// the chart would get fewer than its thousand points), with which Euler is
// stable and the calculation over the same T stays within
// stepAdviceTolerance of the exact response, found by running it. The
// entered step's own relative error, when known, spares running it again.
StepAdvice adviseStep(const Coefficients& c, const SimulationParameters& p, const std::vector<Pole>& poles,
                      const ExactResponse& exact, std::optional<double> enteredRelativeError, std::int64_t budget);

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
