#pragma once

#include <optional>

#include "input/input_values.h"

// Receives every integration step as the chart pairs it: the step's start
// time with the output at its end. For analyses that need more than the
// plotted samples.
class StepSink {
public:
    virtual ~StepSink() = default;
    // Called before the run's first step, with what it integrates and the
    // value it settles at, if it settles.
    virtual void begin(const Coefficients&, const SimulationParameters&, std::optional<double> /*finalValue*/) {}
    virtual void addStep(float t, float y) = 0;
};
