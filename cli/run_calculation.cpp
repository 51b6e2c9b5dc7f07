#include "cli/run_calculation.h"

#include "calc/calculate.h"
#include "cli/console.h"
#include "cli/offscreen_gui.h"
#include "cli/program.h"
#include "input/calculation_error.h"

int runCalculation(const CliOptions& options)
{
    RunRecord record;
    record.cells = options.cells;
    record.separator = options.separator;
    record.analysed = options.analysisBand.has_value();
    std::optional<AnalysisCollector> analysis;
    if (options.analysisBand)
        analysis.emplace(*options.analysisBand);
    try {
        if (analysis)
            calculate(record.cells, record.chart, record.label, options.separator, record.result, *analysis);
        else
            calculate(record.cells, record.chart, record.label, options.separator, record.result);
    } catch (const CalculationError& e) {
        record.error = reportedText(e.message());
    }
    if (analysis && !record.error)
        record.analysis = analysis->analysis(record.chart.series[series::response]);

    if (record.error)
        printError(*record.error);
    printOut(options.format->write(record));
    if (options.picture) {
        const OffscreenGui gui;
        writeChartPicture(record.chart, record.analysis, options.separator, *options.picture);
    }
    return record.error ? exitStatus::failure : exitStatus::success;
}
