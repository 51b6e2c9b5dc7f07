/*
 * Arithmetic on polynomials that also carries, per coefficient, the summed magnitude of the terms
 * that built it. Sums and products both accumulate coefficients and magnitudes side by side, then
 * call settle on every power, so cancellation leftovers become exact zeros and order() reports the
 * lower order.
 */
#include "input/polynomial.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Eight roundings of a double, 8·2^-53, relative to the terms' magnitudes.
constexpr double cancellationBound = 4 * std::numeric_limits<double>::epsilon();

// The coefficient k with what is left of cancelling terms taken as 0.
void settle(Polynomial& p, int k)
{
    // Example: 0,002·4ε ≈ 1,8·10^-18, so a residue of 2·10^-19 p³ left by 0,001 − 0,001 is
    // cleared.
    if (std::fabs(p.coefficient[k]) <= cancellationBound * p.termMagnitude[k])
        p.coefficient[k] = 0;
}

} // namespace

int Polynomial::order() const
{
    for (int k = maxOrder; k >= 0; --k)
        if (coefficient[k] != 0)
            return k;
    return -1;
}

double Polynomial::magnitude(int k) const
{
    // The max lets a typed constant, whose termMagnitude is 0, count as its own magnitude.
    return std::max(termMagnitude[k], std::fabs(coefficient[k]));
}

Polynomial operator+(const Polynomial& a, const Polynomial& b)
{
    Polynomial sum;
    for (int k = 0; k <= Polynomial::maxOrder; ++k) {
        sum.coefficient[k] = a.coefficient[k] + b.coefficient[k];
        // Magnitudes add even where the coefficients cancel, which is what lets settle see the
        // cancellation.
        sum.termMagnitude[k] = a.magnitude(k) + b.magnitude(k);
        settle(sum, k);
    }
    return sum;
}

Polynomial operator-(const Polynomial& a)
{
    // termMagnitude is copied unchanged, since magnitudes stay non-negative.
    Polynomial negated = a;
    for (double& c : negated.coefficient)
        c = -c;
    return negated;
}

Polynomial operator-(const Polynomial& a, const Polynomial& b)
{
    return a + -b;
}

std::optional<Polynomial> product(const Polynomial& a, const Polynomial& b)
{
    // A zero factor has order -1, so its product always passes and comes out zero.
    if (a.order() + b.order() > Polynomial::maxOrder)
        return std::nullopt;
    Polynomial result;
    for (int i = 0; i <= a.order(); ++i)
        for (int j = 0; j <= b.order(); ++j) {
            result.coefficient[i + j] += a.coefficient[i] * b.coefficient[j];
            result.termMagnitude[i + j] += a.magnitude(i) * b.magnitude(j);
        }
    // Settling waits until every term is summed; settling a partial sum could clear a coefficient
    // that later terms complete.
    for (int k = 0; k <= Polynomial::maxOrder; ++k)
        settle(result, k);
    return result;
}
