/*
 * Runs one case on a copy of the cells, collecting an analysis only when a band is given, and
 * turns a CalculationError into the record's error text instead of letting it escape.
 */
#include "cli/run_case.h"

#include "calc/analysis/analysis.h"
#include "calc/calculate.h"
#include "calc/present_results.h"
#include "input/calculation_error.h"
#include "input/number_conversion.h"

RunRecord runCase(const CellTexts& cells, char separator, std::optional<double> analysisBand)
{
    RunRecord record;
    record.cells = cells;
    record.separator = separator;
    record.analysed = analysisBand.has_value();
    std::optional<AnalysisCollector> analysis;
    if (analysisBand)
        analysis.emplace(*analysisBand);
    try {
        if (analysis)
            calculate(record.cells, record.chart, record.label, separator, record.result, *analysis);
        else
            calculate(record.cells, record.chart, record.label, separator, record.result);
        // The step converted a moment ago, so it converts again.
        record.settled = processSettled(record.result, convertCellText(record.cells.text(Cell::dt), separator));
    } catch (const CalculationError& e) {
        record.error = reportedText(e.message());
    }
    // The analysis is read from the response series only after a run that finished without an
    // error.
    if (analysis && !record.error)
        record.analysis = analysis->analysis(record.chart.series[series::response]);
    return record;
}
