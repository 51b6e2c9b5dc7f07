#pragma once

#include "input/input_values.h"

// Receives every integration step as the chart pairs it: the step's start
// time with the output at its end. For analyses that need more than the
// plotted samples.
class StepSink {
public:
    virtual ~StepSink() = default;
    // Called before anything else a run does, with what it integrates.
    virtual void begin(const Coefficients&, const SimulationParameters&) {}
    virtual void addStep(float t, float y) = 0;
};
