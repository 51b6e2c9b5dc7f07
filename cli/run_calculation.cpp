#include "cli/run_calculation.h"

#include "calc/calculate.h"
#include "cli/console.h"
#include "cli/offscreen_gui.h"
#include "cli/program.h"
#include "input/calculation_error.h"
#include "input/read_input.h"

int runCalculation(const CliOptions& options)
{
    RunRecord record;
    record.cells = options.cells;
    record.separator = options.separator;
    try {
        calculate(record.cells, record.chart, record.label, options.separator, record.result);
    } catch (const CalculationError& e) {
        record.error = reportedText(e.message());
    }

    if (options.analysisBand) {
        record.analysed = true;
        if (!record.error)
            record.analysis = analyse(readInput(record.cells, options.separator), *options.analysisBand,
                                      record.chart.series[series::response]);
    }

    if (record.error)
        printError(*record.error);
    printOut(options.format->write(record));
    if (options.picture) {
        const OffscreenGui gui;
        writeChartPicture(record.chart, record.analysis, options.separator, *options.picture);
    }
    return record.error ? exitStatus::failure : exitStatus::success;
}
