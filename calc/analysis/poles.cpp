/*
 * Finds a system's poles as the eigenvalues of its 3×3 state matrix, and tests whether every pole
 * lies strictly left of the imaginary axis.
 */
#include "calc/analysis/poles.h"

#include <Eigen/Eigenvalues>
#include <algorithm>

std::vector<Pole> poles(const StateSpace& system)
{
    // false skips the eigenvectors, since only the values are used.
    const Eigen::EigenSolver<Eigen::Matrix3d> solver(system.A, false);
    const auto& values = solver.eigenvalues();
    std::vector<Pole> roots(values.data(), values.data() + values.size());
    std::ranges::sort(roots, [](Pole a, Pole b) {
        return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
    });
    return roots;
}

bool isStable(const std::vector<Pole>& poles)
{
    return std::ranges::all_of(poles, [](Pole p) { return p.real() < 0; });
}
