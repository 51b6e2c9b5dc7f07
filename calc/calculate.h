#pragma once

#include "calc/calculation_result.h"
#include "calc/chart_sink.h"
#include "calc/label_sink.h"
#include "calc/step_sink.h"
#include "input/value_cells.h"

// The calculate command: read the cells, simulate, present the results.
// Throws CalculationError; what was done before the error stays done, and
// `result` holds the values computed so far.
void calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, CalculationResult& result);

// The same, also handing every integration step to `steps`.
void calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, CalculationResult& result,
               StepSink& steps);
