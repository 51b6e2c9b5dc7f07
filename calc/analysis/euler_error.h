#pragma once

#include <cmath>
#include <optional>

// The largest gap between the Euler output and the exact response, each
// Euler output against the exact value at its own nominal time k·dt.
class EulerError {
public:
    void add(double euler, double exact)
    {
        // Written so that a NaN, once seen, stays: the error is then unknown.
        const double gap = std::fabs(euler - exact);
        if (!(gap <= largest_))
            largest_ = gap;
        const double size = std::fabs(exact);
        if (!(size <= largestExact_))
            largestExact_ = size;
        seen_ = true;
    }

    std::optional<double> largest() const { return seen_ ? std::optional(largest_) : std::nullopt; }

    // Relative to the largest |exact|; none when that is 0.
    std::optional<double> relative() const
    {
        if (!seen_ || largestExact_ == 0)
            return std::nullopt;
        return largest_ / largestExact_;
    }

private:
    double largest_ = 0, largestExact_ = 0;
    bool seen_ = false;
};
