#pragma once

// Receives every integration step as the chart pairs it: the step's start
// time with the output at its end. For analyses that need more than the
// plotted samples.
class StepSink {
public:
    virtual ~StepSink() = default;
    virtual void addStep(float t, float y) = 0;
};
