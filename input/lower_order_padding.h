#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/polynomial.h"

// A numerator and denominator both multiplied by the same factors (p + c):
// the transfer function, and so its exact response, stays as it was.
struct Padding {
    std::vector<float> c; // of each factor, as a cell holds it
};

// What brings a denominator of lower order up to the third, as the
// calculation needs a0 ≠ 0; nothing for one of third order. With m the
// magnitude of its slowest non-zero pole (1 when it has none), rounded to a
// float as a cell would be, the factors are (p + m/2), (p + m/4), (p + m/8),
// as many as the order lacks. Each added pole is simple and slower than
// every pole of the system, however the cells round: a pole added on top of
// one of the system's would split by the cube or square root of the
// rounding, enough to limit Euler's stable step below the system's own.
// Their own limits, 4/m and more, are above the system's, -2·Re q/|q|² ≤
// 2/|q| ≤ 2/m for each of its poles q. Powers of two apart, so that a
// system scaled in time by a power of two pads to the same cells scaled.
std::optional<Padding> paddingFor(const Polynomial& denominator);

// The polynomial times the padding's factors.
Polynomial padded(const Polynomial& polynomial, const Padding& padding);

// "(p + 0,5)(p + 0,25)", with the separator.
std::string paddingFactorText(const Padding& padding, char separator);
