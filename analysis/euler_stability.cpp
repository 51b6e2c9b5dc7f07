/*
 * Finds the largest Euler growth factor over the poles and, for a stable system, the largest
 * stable step.
 */
#include "analysis/euler_stability.h"

#include <algorithm>
#include <cmath>
#include <limits>

EulerStability eulerStability(const std::vector<Pole>& poles, double dt)
{
    EulerStability s;
    for (const Pole p : poles)
        s.growth = std::max(s.growth, std::abs(1.0 + p * dt));
    if (stability(poles) == Stability::stable) {
        s.stable = s.growth < 1;
        double limit = std::numeric_limits<double>::infinity();
        // |1 + p·dt| < 1 exactly while dt < −2·Re p/|p|²; for p = −1+2i that limit is 0.4.
        for (const Pole p : poles)
            limit = std::min(limit, -2 * p.real() / std::norm(p));
        s.maxStableDt = limit;
    }
    return s;
}
