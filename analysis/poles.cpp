/*
 * Finds the poles of the entered denominator and classifies them. The eigenvalues of the balanced
 * companion matrix are in units of ω; they are scaled back to per-second values, polished by
 * Newton steps on the entered cubic in long double, and sorted. stability() then marks the system
 * unstable for any right-half-plane pole or any two coinciding axis poles. With simple poles on
 * the imaginary axis it is marginal, and otherwise it is stable.
 */
#include "analysis/poles.h"

#include <Eigen/Eigenvalues>
#include <algorithm>
#include <cmath>

#include "analysis/state_space.h"

namespace {

using ExtendedPole = std::complex<long double>;

// Newton steps on the entered polynomial in extended precision, kept while
// they bring it closer to zero: the companion matrix's eigenvalues carry
// errors of the matrix's size, which for a root near 0 beside large ones is
// more than the root itself.
Pole polished(Pole root, const Coefficients& c)
{
    const long double a0 = c.a0, a1 = c.a1, a2 = c.a2, a3 = c.a3;
    const auto value = [&](ExtendedPole z) { return ((a0 * z + a1) * z + a2) * z + a3; };
    const auto slope = [&](ExtendedPole z) { return (3.0L * a0 * z + 2.0L * a1) * z + a2; };
    ExtendedPole z(root.real(), root.imag());
    long double residual = std::abs(value(z));
    // The loop stops after eight steps, at a residual of exactly zero, on a zero slope, or at the
    // first step that does not lower the residual. The residual therefore never grows past that of
    // the starting eigenvalue.
    for (int i = 0; i < 8 && residual > 0; ++i) {
        const ExtendedPole d = slope(z);
        if (d == ExtendedPole(0))
            break;
        const ExtendedPole next = z - value(z) / d;
        const long double nextResidual = std::abs(value(next));
        if (!(nextResidual < residual))
            break;
        z = next;
        residual = nextResidual;
    }
    return {double(z.real()), double(z.imag())};
}

} // namespace

std::vector<Pole> poles(const Coefficients& c)
{
    const StateSpace system = stateSpace(c);
    const Eigen::EigenSolver<Eigen::Matrix3d> solver(system.A, false);
    std::vector<Pole> roots;
    // Multiplying by unitsPerSecond turns an eigenvalue in model units into a pole per second, the
    // unit the entered coefficients use.
    for (const Pole p : solver.eigenvalues())
        roots.push_back(polished(p * system.unitsPerSecond, c));
    std::ranges::sort(roots, [](Pole a, Pole b) {
        return a.real() != b.real() ? a.real() < b.real() : a.imag() < b.imag();
    });
    return roots;
}

Stability stability(const std::vector<Pole>& poles)
{
    double size = 0;
    for (const Pole p : poles)
        size = std::max(size, std::abs(p));
    const double zero = 1e-12 * size;
    std::vector<Pole> onAxis;
    for (const Pole p : poles) {
        if (std::fabs(p.real()) <= imaginaryAxisTolerance * std::abs(p) || std::abs(p) <= zero)
            onAxis.push_back(p);
        else if (p.real() > 0)
            return Stability::unstable;
    }
    for (std::size_t i = 0; i < onAxis.size(); ++i)
        for (std::size_t j = i + 1; j < onAxis.size(); ++j) {
            const Pole a = onAxis[i], b = onAxis[j];
            if (std::abs(a - b) <= imaginaryAxisTolerance * std::max(std::abs(a), std::abs(b)) + zero)
                return Stability::unstable;
        }
    return onAxis.empty() ? Stability::stable : Stability::marginal;
}
