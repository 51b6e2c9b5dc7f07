#pragma once

#include <cmath>
#include <optional>

#include "analysis/analysis.h"
#include "analysis/exact_response.h"
#include "calc/step_sink.h"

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

    // Relative to the scale errorScale() gives for the final value; none
    // when that is 0.
    std::optional<double> relative(std::optional<double> finalValue) const
    {
        const double scale =
            errorScale(finalValue) == ErrorScale::finalValue ? std::fabs(*finalValue) : largestExact_;
        if (!seen_ || scale == 0)
            return std::nullopt;
        return largest_ / scale;
    }

private:
    double largest_ = 0, largestExact_ = 0;
    bool seen_ = false;
};

// Compares every step of a run at step dt with the exact response: the
// updates use dt itself, the float time only drifts from it.
class EulerErrorSink : public StepSink {
public:
    EulerErrorSink(const ExactResponse& exact, float dt) : grid_(exact.grid(dt)) {}

    void addStep(float, float y) override
    {
        error.add(y, grid_.value());
        grid_.advance();
    }

    EulerError error;

private:
    ExactResponse::Grid grid_;
};
