#pragma once

#include <cstdint>
#include <optional>

#include "calc/analysis/exact_response.h"
#include "input/input_values.h"

// The most steps the search for a step may integrate in all.
inline constexpr std::int64_t stepAdviceBudget = 100'000'000;

// The relative error a suggested step must stay within.
inline constexpr double stepAdviceTolerance = 0.01;

// The largest step of the series 1, 2, 5 × 10^k, not above the entered dt,
// with which the Euler calculation over the same T is stable and stays within
// stepAdviceTolerance of the exact response, found by running it. The entered
// step's own relative error, when known, spares running it again. None when
// no such step is found within stepAdviceBudget steps.
std::optional<float> suggestedStep(const Coefficients& c, const SimulationParameters& p,
                                   const ExactResponse& exact, std::optional<double> enteredRelativeError);
