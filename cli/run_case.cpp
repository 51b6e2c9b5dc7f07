#include "cli/run_case.h"

#include "calc/calculate.h"
#include "calc/present_results.h"
#include "input/calculation_error.h"
#include "input/number_conversion.h"

RunRecord runCase(const CellTexts& cells, char separator)
{
    RunRecord record;
    record.cells = cells;
    try {
        calculate(record.cells, record.chart, record.label, separator, record.result);
        // The step converted a moment ago, so it converts again.
        record.settled = processSettled(record.result, convertCellText(record.cells.text(Cell::dt), separator));
    } catch (const CalculationError& e) {
        record.error = reportedText(e.message());
    }
    return record;
}
