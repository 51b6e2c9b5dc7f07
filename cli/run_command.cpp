/*
 * Chooses between a single calculation and a batch of cases, prints their output and stderr
 * messages, then draws the pictures that were asked for. runCases hands runBatch the format, the
 * printer and the progress counter, then builds the failure summary and the sweep and responses
 * pictures from the returned BatchOutcome.
 */
#include "cli/run_command.h"

#include "batch/run_batch.h"
#include "batch/run_case.h"
#include "batch/sweep_caption.h"
#include "cli/console.h"
#include "cli/exit_status.h"
#include "cli/picture_library.h"
#include "cli/progress_line.h"
#include "cli/run_messages.h"

namespace {

using Print = void (*)(std::string_view);

int runCalculation(const CliOptions& options, Print print)
{
    const RunRecord record = runCase(options.settings);
    // The stderr lines come before the output, and the output is printed even when the run failed.
    for (const std::string& line : runMessages(record))
        printError(line);
    print(options.format->write(record, options.output));
    if (options.picture) {
        // A null pointer tells the picture writer that there is no analysis or no set of
        // characteristic points.
        const std::vector<double>* exact = record.analysis ? &record.analysis->exactAtPlotted : nullptr;
        const CharacteristicPoints* characteristics = record.characteristics ? &*record.characteristics : nullptr;
        writeChartPicture({record.chart, options.settings.separator, exact, characteristics}, *options.picture);
    }
    return record.error ? exitStatus::failure : exitStatus::success;
}

// "2 of 11 cases reported an error, the first on line 3: ..."; a sweep's
// cases are numbered, not lines.
std::string failureSummary(const BatchOutcome& outcome, bool fromFile)
{
    const CaseFailure& first = *outcome.firstFailure;
    return std::to_string(outcome.failed) + " of " + std::to_string(outcome.cases) + " cases reported an error, " +
           (outcome.failed == 1 ? "" : "the first ") + (fromFile ? "on line " : "in case ") +
           std::to_string(first.line) + ": " + first.error;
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
        printError(failureSummary(outcome, options.plan.file.has_value()));
    if (options.picture) {
        const SweepPicture picture{sweepAxes(options.plan.sweeps), std::move(outcome.samples),
                                   options.settings.separator, sweepCaption(options.settings, options.plan.sweeps)};
        writeSweepPicture(picture, *options.picture);
    }
    if (options.responsesPicture) {
        // Without sweeps the responses picture gets no swept cell and keeps its own caption.
        const std::optional<Cell> swept =
            options.plan.sweeps.empty() ? std::nullopt : std::optional(options.plan.sweeps.front().cell);
        ResponsesPicture picture = std::move(outcome.responses).picture(swept, options.settings.separator);
        if (swept)
            picture.caption = sweepCaption(options.settings, options.plan.sweeps);
        writeResponsesPicture(picture, *options.responsesPicture);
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
    // endIfPipeBroken runs only after the pictures are written, so a closed pipe ends the process
    // at that point and not sooner.
    const int status = options.isBatch() ? runCases(options, printOutWhileReadable)
                                         : runCalculation(options, printOutWhileReadable);
    endIfPipeBroken();
    return status;
}
