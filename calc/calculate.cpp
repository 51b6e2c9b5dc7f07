/*
 * Runs the calculate command either in one pass (read the cells, simulate, present) or split
 * around a lane's loop. LaneCalculation::start reads the input and hands the case to Lanes.
 * present() belongs only after that lane has ended.
 */
#include "calc/calculate.h"

#include "calc/present_results.h"
#include "calc/simulation.h"
#include "input/read_input.h"

namespace {

// With or without a step sink.
template <typename... Steps>
void run(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, CalculationResult& result,
         Steps&... steps)
{
    const Input input = readInput(cells, separator);
    // The pack is empty or holds one sink, which chooses simulate's overload with or without step
    // reporting.
    simulate(input.coefficients, input.parameters, chart, result, steps...);
    presentResults(result, input, chart, label, separator);
}

} // namespace

void calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, CalculationResult& result)
{
    run(cells, chart, label, separator, result);
}

void calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, CalculationResult& result,
               StepSink& steps)
{
    run(cells, chart, label, separator, result, steps);
}

LaneCalculation::LaneCalculation(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator,
                                 CalculationResult& result, StepSink* steps)
    : cells_(cells), chart_(chart), label_(label), separator_(separator), result_(result), steps_(steps)
{
}

bool LaneCalculation::start(Lanes& lanes, std::size_t key)
{
    // Kept so that present() can use the same input once the lane finishes.
    input_ = readInput(cells_, separator_);
    if (lanes.start(key, input_->coefficients, input_->parameters, chart_, result_, steps_))
        return true;
    // A false start means the case needed no step, so its results are presented here at once.
    present();
    return false;
}

void LaneCalculation::present()
{
    presentResults(result_, *input_, chart_, label_, separator_);
}
