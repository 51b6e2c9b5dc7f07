#pragma once

#include <optional>
#include <vector>

#include "analysis/poles.h"

// How explicit Euler with step dt treats each mode e^{p·t}: it multiplies it
// by 1 + p·dt per step, so it decays only while that factor is below 1.
struct EulerStability {
    double growth = 0;                 // max |1 + p·dt| over the poles
    bool stable = false;               // a stable system and growth < 1
    std::optional<double> maxStableDt; // min of −2·Re p / |p|²; none unless the system is stable
};

// A pole on the imaginary axis, as `stability` counts it, keeps Euler
// unstable at every step: its factor is 1 + i·ω·dt.
EulerStability eulerStability(const std::vector<Pole>& poles, double dt);
