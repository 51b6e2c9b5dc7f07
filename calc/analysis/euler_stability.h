#pragma once

#include <optional>
#include <vector>

#include "calc/analysis/poles.h"

// How explicit Euler with step dt treats each mode e^{p·t}: it multiplies it
// by 1 + p·dt per step, so it decays only while that factor is below 1.
struct EulerStability {
    double growth = 0;                 // max |1 + p·dt| over the poles
    bool stable = false;               // growth < 1
    std::optional<double> maxStableDt; // min of −2·Re p / |p|²; none for an unstable system
};

EulerStability eulerStability(const std::vector<Pole>& poles, double dt);
