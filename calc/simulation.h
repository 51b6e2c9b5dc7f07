#pragma once

#include "calc/calculation_result.h"
#include "calc/chart_sink.h"
#include "calc/step_sink.h"
#include "input/input_values.h"

// Integrates the unit-step response with explicit Euler, clearing the four
// series first and adding every plotInterval-th sample to the response series.
// Throws CalculationError on an arithmetic fault, a negative step or a step
// too small to advance time; whatever was done before the fault stays.
void simulate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result);

// The same, also handing every step to `steps`; the results do not change.
void simulate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result,
              StepSink& steps);
