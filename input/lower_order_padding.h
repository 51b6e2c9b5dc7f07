#pragma once

#include <optional>
#include <string>

#include "input/polynomial.h"

// A numerator and denominator both multiplied by (p + c)^power: the
// transfer function, and so its exact response, stays as it was.
struct Padding {
    double c = 1;
    int power = 0;
};

// What brings a denominator of lower order up to the third, as the
// calculation needs a0 ≠ 0; nothing for one of third order. c is the
// magnitude of its slowest non-zero pole, or 1 when it has none: then
// 2/c, Euler's largest stable step for the added pole, is no smaller than
// -2·Re q/|q|² ≤ 2/|q| for any of the system's own poles q.
std::optional<Padding> paddingFor(const Polynomial& denominator);

// The polynomial times (p + c)^power.
Polynomial padded(const Polynomial& polynomial, const Padding& padding);

// "(p + 1)²", with the separator.
std::string paddingFactorText(const Padding& padding, char separator);
