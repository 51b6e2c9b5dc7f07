#pragma once

#include <complex>
#include <vector>

#include "input/input_values.h"

using Pole = std::complex<double>;

// The roots of the denominator, the eigenvalues of the companion matrix
// polished on the polynomial itself, sorted by real part, then imaginary part.
// Needs a0 ≠ 0.
std::vector<Pole> poles(const Coefficients& c);

// Where the poles lie: all in the left half-plane; simple ones on the
// imaginary axis, the rest in the left half-plane; or any in the right
// half-plane or a multiple one on the axis.
enum class Stability { stable, marginal, unstable };

// A pole counts as on the imaginary axis when its real part is within this
// fraction of its own magnitude (a damping ratio below it): the coefficients
// are single precision, so a pair entered on the axis, (p² + 0,3)(p + 0,7),
// lands a few 10^-9 of its size off it, on either side. A real pole is on
// the axis only at 0, which is below 10^-12 of the largest pole. Two poles
// on the axis that close count as one double pole.
inline constexpr double imaginaryAxisTolerance = 1e-6;

Stability stability(const std::vector<Pole>& poles);
