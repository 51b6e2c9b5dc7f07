#pragma once

#include <vector>

#include "analysis/poles.h"
#include "analysis/state_space.h"
#include "analysis/step_metrics.h"

// The step metrics of the exact response on [0, T], whatever the
// integration step: a grid of the response's own, fine for each pole while
// its mode lasts, brackets the crossings and extrema, and each one that
// counts is then found on the response itself by Newton steps kept inside
// their bracket, to about 1e-13 relative. The peak time never exceeds T.
// All absent for a response whose fastest mode lasts for more than some
// 30 000 of its periods within T: the grid would take too long.
// Needs a stable system, yfinal ≠ 0 and T > 0.
StepMetrics exactStepMetrics(const StateSpace& system, const std::vector<Pole>& poles, double yfinal,
                             double bandPercent, double T);
