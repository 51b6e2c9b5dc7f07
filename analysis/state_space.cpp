#include "analysis/state_space.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// floor(a/b) for b > 0.
int floorDivision(int a, int b)
{
    return a / b - (a % b < 0 ? 1 : 0);
}

// A power of two near the largest of |ak/a0|^(1/k), which bounds the poles'
// magnitudes within a factor of two: in p = ω·q each ak/a0 becomes
// ak/(a0·ω^k), none of them much above 1. From the quotients' binary
// exponents alone, so that it is exact and the same on every platform.
double balancingUnit(const double (&ratios)[4])
{
    int exponent = std::numeric_limits<int>::min();
    for (int k = 1; k <= 3; ++k)
        if (ratios[k] != 0 && std::isfinite(ratios[k]))
            exponent = std::max(exponent, floorDivision(std::ilogb(ratios[k]), k));
    if (exponent == std::numeric_limits<int>::min())
        return 1; // all poles at 0: any unit will do
    // Keeps ω and ω³ within the double range whatever the float cells.
    return std::ldexp(1.0, std::clamp(exponent, -300, 300));
}

} // namespace

StateSpace stateSpace(const Coefficients& c)
{
    const double a0 = c.a0;
    const double a[4] = {1, c.a1 / a0, c.a2 / a0, c.a3 / a0};
    const double b[4] = {c.b0 / a0, c.b1 / a0, c.b2 / a0, c.b3 / a0};
    StateSpace s;
    s.unitsPerSecond = balancingUnit(a);
    // In q = p/ω: divide the p^(3−k) terms by ω^k.
    double scaledA[4], scaledB[4];
    double power = 1;
    for (int k = 0; k <= 3; ++k) {
        scaledA[k] = a[k] / power;
        scaledB[k] = b[k] / power;
        power *= s.unitsPerSecond;
    }
    s.A << 0, 1, 0,
           0, 0, 1,
           -scaledA[3], -scaledA[2], -scaledA[1];
    s.B << 0, 0, 1;
    // The numerator less D times the denominator: what the states must supply.
    const double d = scaledB[0];
    s.C << scaledB[3] - d * scaledA[3], scaledB[2] - d * scaledA[2], scaledB[1] - d * scaledA[1];
    s.D = d;
    return s;
}
