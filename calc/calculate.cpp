#include "calc/calculate.h"

#include "calc/present_results.h"
#include "calc/simulation.h"
#include "input/read_input.h"

void calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, CalculationResult& result)
{
    const Input input = readInput(cells, separator);
    simulate(input.coefficients, input.parameters, chart, result);
    presentResults(result, input, chart, label, separator);
}
