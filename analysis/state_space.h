#pragma once

#include <Eigen/Core>

#include "input/input_values.h"

// The transfer function as x' = A·x + B·u, y = C·x + D·u in double
// precision, in controllable canonical form: A is the companion matrix of the
// denominator divided by a0, so its eigenvalues are the poles, and D = b0/a0
// is the direct term. Needs a0 ≠ 0.
struct StateSpace {
    Eigen::Matrix3d A;
    Eigen::Vector3d B;
    Eigen::RowVector3d C;
    double D = 0;
};

StateSpace stateSpace(const Coefficients& c);
