#pragma once

#include <complex>
#include <vector>

#include "calc/analysis/state_space.h"

using Pole = std::complex<double>;

// The roots of the denominator, the eigenvalues of the companion matrix,
// sorted by real part, then imaginary part.
std::vector<Pole> poles(const StateSpace& system);

// Every pole strictly in the left half-plane.
bool isStable(const std::vector<Pole>& poles);
