#pragma once

#include <Eigen/Core>
#include <vector>

#include "analysis/state_space.h"

// The exact unit-step response of the transfer function, in double
// precision: over a step h the state moves by the exponential of the
// augmented matrix [[A, B], [0, 0]]·h, which is exact for a constant input.
// At t = 0 the response is already D, its value just after the step.
// The state's move over a time for a unit input: x ← Φ·x + Γ.
struct Propagator {
    Eigen::Matrix3d phi;
    Eigen::Vector3d gamma;
};

// Over h in the model's own time unit (StateSpace::modelTime).
Propagator propagator(const StateSpace& system, double modelStep);

class ExactResponse {
public:
    explicit ExactResponse(const StateSpace& system) : system_(system) {}

    // The response on the grid 0, h, 2h, ... seconds: value() at the
    // current time, advance() to the next.
    class Grid {
    public:
        Grid(const StateSpace& system, double h);
        double value() const { return system_.C.dot(x_) + system_.D; }
        void advance() { x_ = phi_ * x_ + gamma_; }

    private:
        StateSpace system_;
        Eigen::Matrix3d phi_;
        Eigen::Vector3d gamma_;
        Eigen::Vector3d x_ = Eigen::Vector3d::Zero();
    };

    Grid grid(double h) const { return Grid(system_, h); }

    // The response at each of the ascending times in seconds, all ≥ 0.
    std::vector<double> at(const std::vector<double>& times) const;

private:
    StateSpace system_;
};
