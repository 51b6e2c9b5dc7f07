#pragma once

#include <array>
#include <optional>

// A polynomial in p of at most third order, the numerator or the
// denominator of a transfer function: coefficient[k] multiplies p^k.
struct Polynomial {
    static constexpr int maxOrder = 3;
    std::array<double, maxOrder + 1> coefficient{};

    static Polynomial constant(double value) { return {{value, 0, 0, 0}}; }
    static Polynomial variable() { return {{0, 1, 0, 0}}; }

    // The highest power with a coefficient other than 0; -1 for the zero
    // polynomial.
    int order() const;
};

Polynomial operator+(const Polynomial& a, const Polynomial& b);
Polynomial operator-(const Polynomial& a);
Polynomial operator-(const Polynomial& a, const Polynomial& b);

// The product, or nothing when it is above third order. The order is the
// factors' (a coefficient that comes out 0 by underflow still counts).
std::optional<Polynomial> product(const Polynomial& a, const Polynomial& b);
