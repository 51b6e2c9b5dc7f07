#include "cli/run_command.h"

#include "batch/run_batch.h"
#include "batch/run_case.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/picture_library.h"
#include "cli/progress_line.h"

namespace {

using Print = void (*)(std::string_view);

int runCalculation(const CliOptions& options, Print print)
{
    const RunRecord record = runCase(options.settings);
    if (record.error)
        printError(*record.error);
    print(options.format->write(record, options.output));
    if (options.picture) {
        const std::vector<double>* exact = record.analysis ? &record.analysis->exactAtPlotted : nullptr;
        const CharacteristicPoints* characteristics = record.characteristics ? &*record.characteristics : nullptr;
        writeChartPicture({record.chart, options.settings.separator, exact, characteristics}, *options.picture);
    }
    return record.error ? exitStatus::failure : exitStatus::success;
}

int runCases(const CliOptions& options, Print print)
{
    ProgressLine progress(options.progress, options.plan);
    BatchOutcome outcome =
        runBatch(options.settings, options.plan,
                 {options.format->batch, options.output, options.picture.has_value(),
                  options.responsesPicture.has_value(), print, progress.counter()});
    progress.finish();
    if (outcome.failed)
        printError(std::to_string(outcome.failed) + " of " + std::to_string(outcome.cases) +
                   " cases reported an error");
    if (options.picture) {
        const SweepPicture picture{sweepAxes(options.plan.sweeps), std::move(outcome.samples),
                                   options.settings.separator};
        writeSweepPicture(picture, *options.picture);
    }
    if (options.responsesPicture) {
        const std::optional<Cell> swept =
            options.plan.sweeps.empty() ? std::nullopt : std::optional(options.plan.sweeps.front().cell);
        writeResponsesPicture(std::move(outcome.responses).picture(swept, options.settings.separator),
                              *options.responsesPicture);
    }
    return outcome.failed ? exitStatus::failure : exitStatus::success;
}

} // namespace

int runCommand(const CliOptions& options)
{
    if (!options.picture && !options.responsesPicture)
        return options.isBatch() ? runCases(options, printOut) : runCalculation(options, printOut);
    // A reader that has gone stops the output, not the pictures, which are
    // drawn after it; then the tool ends as the broken pipe ends it.
    holdBackBrokenPipe();
    const int status = options.isBatch() ? runCases(options, printOutWhileReadable)
                                         : runCalculation(options, printOutWhileReadable);
    endIfPipeBroken();
    return status;
}
