#include "analysis/state_space.h"

StateSpace stateSpace(const Coefficients& c)
{
    const double a0 = c.a0;
    const double a1 = c.a1 / a0, a2 = c.a2 / a0, a3 = c.a3 / a0;
    const double b0 = c.b0 / a0, b1 = c.b1 / a0, b2 = c.b2 / a0, b3 = c.b3 / a0;
    StateSpace s;
    s.A << 0, 1, 0,
           0, 0, 1,
           -a3, -a2, -a1;
    s.B << 0, 0, 1;
    // The numerator less D times the denominator: what the states must supply.
    s.C << b3 - b0 * a3, b2 - b0 * a2, b1 - b0 * a1;
    s.D = b0;
    return s;
}
