#pragma once

#include "calc/calculation_result.h"
#include "calc/chart_sink.h"
#include "calc/label_sink.h"
#include "input/input_values.h"

// Puts a completed simulation's results before the user: the ±5 % band and
// the settling-time marker into the chart, the settling time into the label
// and, with the denominator, into the title's second line.
void presentResults(const CalculationResult& result, const Input& input, ChartSink& chart, LabelSink& label,
                    char separator);

