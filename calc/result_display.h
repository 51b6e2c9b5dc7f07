#pragma once

#include "calc/chart_sink.h"
#include "input/input_values.h"
#include "calc/simulation.h"

// The settled results of a completed simulation.
struct SettledResult {
    float upper = 0, lower = 0;
    float settlingTime = 0;
    float endTime = 0;
};

// Draws the ±5 % band and the settling-time marker, writes the label and the
// title's second line.
void showResults(const SettledResult& result, const Input& input, ChartSink& chart, LabelSink& label, char separator);
