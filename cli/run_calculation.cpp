/*
 * Runs one calculation, prints any reported error to stderr and the formatted output to stdout
 * even when there is an error, draws the chart picture if one is asked for, and returns failure
 * exactly when an error was reported.
 */
#include "cli/run_calculation.h"

#include "cli/chart_picture.h"
#include "cli/console.h"
#include "cli/offscreen_gui.h"
#include "cli/program.h"
#include "cli/run_case.h"

int runCalculation(const CliOptions& options)
{
    RunRecord record = runCase(options.cells, options.separator, options.analysisBand);
    record.withSeries = options.withSeries;
    if (record.error)
        printError(*record.error);
    printOut(options.format->write(record));
    if (options.picture) {
        const OffscreenGui gui;
        writeChartPicture(record.chart, record.analysis, options.separator, *options.picture);
    }
    return record.error ? exitStatus::failure : exitStatus::success;
}
