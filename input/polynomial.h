#pragma once

#include <array>
#include <optional>

// A polynomial in p of at most third order, the numerator or the
// denominator of a transfer function: coefficient[k] multiplies p^k.
//
// Each coefficient also keeps the sum of the magnitudes of the terms it was
// summed from, and the sums and products that form it leave it 0 where it
// lies within a few roundings of that sum: what is left of terms that
// cancel, as (0,1p+1)³ − 0,001p³ leaves 2·10^-19 p³, is no coefficient, and
// the polynomial is of the lower order it is. A number as typed is its own
// sum and never cancels.
struct Polynomial {
    static constexpr int maxOrder = 3;
    std::array<double, maxOrder + 1> coefficient{};
    // Never below |coefficient[k]|, which counts where it is left 0.
    std::array<double, maxOrder + 1> termMagnitude{};

    static Polynomial constant(double value) { return {{value, 0, 0, 0}}; }
    static Polynomial variable() { return {{0, 1, 0, 0}}; }

    // The highest power with a coefficient other than 0; -1 for the zero
    // polynomial.
    int order() const;
    double magnitude(int k) const;
};

Polynomial operator+(const Polynomial& a, const Polynomial& b);
Polynomial operator-(const Polynomial& a);
Polynomial operator-(const Polynomial& a, const Polynomial& b);

// The product, or nothing when it is above third order. The order is the
// factors' (a coefficient that comes out 0 by underflow still counts).
std::optional<Polynomial> product(const Polynomial& a, const Polynomial& b);
