#pragma once

#include <cstddef>
#include <optional>

#include "calc/calculation_result.h"
#include "calc/chart_sink.h"
#include "calc/label_sink.h"
#include "calc/lanes.h"
#include "calc/step_sink.h"
#include "input/input_values.h"
#include "input/value_cells.h"

// The calculate command: read the cells, simulate, present the results.
// Throws CalculationError; what was done before the error stays done, and
// `result` holds the values computed so far.
void calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, CalculationResult& result);

// The same, also handing every integration step to `steps`.
void calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, CalculationResult& result,
               StepSink& steps);

// The calculate command of a case whose loop runs in lanes (calc/lanes.h),
// taken apart where the loop is: what it computes is calculate()'s.
class LaneCalculation {
public:
    LaneCalculation(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, CalculationResult& result,
                    StepSink* steps);

    // Reads the cells and starts the loop in a lane under `key`. Throws what
    // calculate() throws before its loop; false when the calculation needed
    // no step and is complete.
    bool start(Lanes& lanes, std::size_t key);

    // Once the case's lane has ended without an error: the results presented.
    void present();

private:
    ValueCells& cells_;
    ChartSink& chart_;
    LabelSink& label_;
    const char separator_;
    CalculationResult& result_;
    StepSink* const steps_;
    std::optional<Input> input_;
};
