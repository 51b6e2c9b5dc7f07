#pragma once

#include <Eigen/Core>

#include "input/input_values.h"

// The transfer function as x' = A·x + B·u, y = C·x + D·u in double
// precision, in controllable canonical form and in a time unit of its own:
// its time τ runs `unitsPerSecond` times as fast as seconds, t = τ/ω, so
// that the coefficients of the denominator in p = ω·q are balanced. A is the
// companion matrix of that denominator divided by its leading coefficient,
// so its eigenvalues are the poles in units of ω, and D = b0/a0 is the
// direct term. A system of microseconds is then the same numbers as one of
// seconds: the companion matrix in seconds would have entries up to a3/a0,
// whose exponential loses every digit to the matrix's size. ω is a power of
// two, so the change of unit is exact both ways and a system scaled in time
// by a power of two has the same model to the bit. Needs a0 ≠ 0.
struct StateSpace {
    Eigen::Matrix3d A;
    Eigen::Vector3d B;
    Eigen::RowVector3d C;
    double D = 0;
    double unitsPerSecond = 1;

    double modelTime(double seconds) const { return seconds * unitsPerSecond; }
    double seconds(double modelTime) const { return modelTime / unitsPerSecond; }
};

StateSpace stateSpace(const Coefficients& c);
