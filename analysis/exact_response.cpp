/*
 * Computes the exact step response from the exponential of the augmented matrix. propagator builds
 * Φ and Γ for one span of model time. Grid applies one such pair again and again over an even
 * grid. at() walks any ascending times and keeps one pair for each distinct gap.
 */
#include "analysis/exact_response.h"

#include <map>
#include <unsupported/Eigen/MatrixFunctions>

Propagator propagator(const StateSpace& system, double modelStep)
{
    // The bottom row stays zero, which holds the input constant, so the top blocks of the
    // exponential are Φ = e^{Ah} and Γ, the state reached from zero under a unit input.
    Eigen::Matrix4d augmented = Eigen::Matrix4d::Zero();
    augmented.topLeftCorner<3, 3>() = system.A * modelStep;
    augmented.topRightCorner<3, 1>() = system.B * modelStep;
    const Eigen::Matrix4d e = augmented.exp();
    return {e.topLeftCorner<3, 3>(), e.topRightCorner<3, 1>()};
}

ExactResponse::Grid::Grid(const StateSpace& system, double h) : system_(system)
{
    const Propagator p = propagator(system, system.modelTime(h));
    phi_ = p.phi;
    gamma_ = p.gamma;
}

std::vector<double> ExactResponse::at(const std::vector<double>& times) const
{
    // Plotted times lie a whole number of float steps apart, so their gaps
    // take few distinct values: one exponential per gap, not per time.
    std::map<double, Propagator> byGap;
    std::vector<double> values;
    values.reserve(times.size());
    Eigen::Vector3d x = Eigen::Vector3d::Zero();
    double now = 0;
    for (const double t : times) {
        const double gap = t - now;
        // A repeated time has a gap of 0, so the state stays where it is and the same value is
        // recorded again.
        if (gap != 0) {
            auto found = byGap.find(gap);
            if (found == byGap.end())
                found = byGap.emplace(gap, propagator(system_, system_.modelTime(gap))).first;
            x = found->second.phi * x + found->second.gamma;
            now = t;
        }
        values.push_back(system_.C.dot(x) + system_.D);
    }
    return values;
}
