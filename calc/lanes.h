#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <vector>

#include "calc/calculation_result.h"
#include "calc/chart_sink.h"
#include "calc/euler_loop.h"
#include "calc/step_sink.h"
#include "input/calculation_error.h"
#include "input/input_values.h"

// Several calculations advancing in lockstep on one thread, one step of
// each in turn. A case's step waits for the step before it (a division and
// four rounding stores in a chain), so one case alone leaves most of the
// core idle; the chains of independent cases overlap. Each lane takes the
// step of simulate() (calc/euler_loop.h) with its own sinks and result, so
// every value a case stores, and the step at which a fault stops it, are
// simulate()'s.
class Lanes {
public:
    // How many cases a thread advances together, chosen by measurement
    // (bench/README.md); the build's STEPRESPONSE_LANES, where 1 runs the
    // cases one at a time.
    static const std::size_t standardWidth;

    explicit Lanes(std::size_t width = standardWidth);

    // A case that has left its lane.
    struct Ended {
        std::size_t key;
        std::optional<CalculationError> error; // what simulate() would have thrown
        std::exception_ptr failure;            // anything else a sink threw
    };

    // Starts a case in a free lane, under `key`, as simulate() would: the
    // part before the first step runs here and throws what simulate() would
    // throw there, and the case takes no lane. False when the case is
    // complete without a step. The sinks and the result must outlive the
    // case's lane.
    bool start(std::size_t key, const Coefficients& c, const SimulationParameters& p, ChartSink& chart,
               CalculationResult& result, StepSink* steps = nullptr);

    bool full() const { return lanes_.size() == width_; }
    bool empty() const { return lanes_.empty(); }

    // Steps every case in turn until at least one has ended; those that did,
    // until the next call.
    const std::vector<Ended>& advance();

    // Drops every case where it stands.
    void clear() { lanes_.clear(); }

private:
    struct Lane {
        loop::State state;
        ChartSink* chart;
        CalculationResult* result;
        StepSink* steps;
        std::size_t key;
    };

    // Takes the lane's case out: the last lane's case moves into it.
    void end(std::size_t lane, Ended ended);
    std::size_t index(const Lane* lane) const { return std::size_t(lane - lanes_.data()); }

    std::size_t width_;
    std::vector<Lane> lanes_;
    std::vector<Ended> ended_;
};
