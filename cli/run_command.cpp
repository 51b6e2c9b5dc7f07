#include "cli/run_command.h"

#include "batch/run_batch.h"
#include "batch/run_case.h"
#include "cli/chart_picture.h"
#include "cli/console.h"
#include "cli/offscreen_gui.h"
#include "cli/program.h"

namespace {

int runCalculation(const CliOptions& options)
{
    RunRecord record = runCase(options.settings);
    record.withSeries = options.withSeries;
    if (record.error)
        printError(*record.error);
    printOut(options.format->write(record));
    if (options.picture) {
        const OffscreenGui gui;
        writeChartPicture(record.chart, record.analysis, options.settings.separator, *options.picture);
    }
    return record.error ? exitStatus::failure : exitStatus::success;
}

std::vector<SweepAxis> sweepAxes(const std::vector<SweepGrid>& sweeps)
{
    std::vector<SweepAxis> axes;
    for (const SweepGrid& sweep : sweeps) {
        SweepAxis axis{cellName(sweep.cell), {}};
        for (std::int64_t i = 0; i < sweep.count; ++i)
            axis.values.push_back(sweep.value(i));
        axes.push_back(std::move(axis));
    }
    return axes;
}

int runCases(const CliOptions& options)
{
    BatchOutcome outcome = runBatch(options.settings, options.plan,
                                    {options.format->batch, options.withSeries, options.picture.has_value(), printOut});
    if (outcome.failed)
        printError(std::to_string(outcome.failed) + " of " + std::to_string(outcome.cases) +
                   " cases reported an error");
    if (options.picture) {
        const OffscreenGui gui;
        const SweepPicture picture{sweepAxes(options.plan.sweeps), std::move(outcome.samples),
                                   options.settings.separator};
        writePicture(sweepPainting(picture, options.picture->size), *options.picture);
    }
    return outcome.failed ? exitStatus::failure : exitStatus::success;
}

} // namespace

int runCommand(const CliOptions& options)
{
    return options.isBatch() ? runCases(options) : runCalculation(options);
}
