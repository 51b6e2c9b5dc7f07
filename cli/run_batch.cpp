/*
 * Runs many cases, read from batch lines or generated from a grid of sweeps, and prints each
 * case's output in case order. The main thread pulls CaseInputs from a CaseSource and submits them
 * to an OrderedPool, whose workers run runOne; a printer thread takes the outcomes back, counts
 * failures, collects sweep samples when a picture is asked for and gathers text into blocks. Once
 * both sides stop, a failure on either is rethrown; otherwise a failure count goes to stderr and
 * the sweep picture is drawn.
 */
#include "cli/run_batch.h"

#include <exception>
#include <functional>
#include <thread>

#include "chart/sweep_picture.h"
#include "cli/batch_case.h"
#include "cli/batch_output.h"
#include "cli/console.h"
#include "cli/line_reader.h"
#include "cli/offscreen_gui.h"
#include "cli/ordered_pool.h"
#include "cli/program.h"
#include "cli/run_case.h"

namespace {

// What a worker hands back for one case.
struct CaseOutcome {
    QByteArray text;
    // Set when the line could not be read as a case or the run reported an error; the printer adds
    // these up.
    bool failed = false;
    SweepSample sample;
};

// Output is passed on in blocks of about this size, or sooner when the
// next case is not done yet.
constexpr qsizetype outputBlockBytes = 1 << 16;

// An unstable run is always Unstable. A run with no settled verdict keeps the sample's default
// outcome, and the settling time is copied only when one was found.
SweepSample sampleOf(const RunRecord& run)
{
    SweepSample sample;
    // Whatever the run made of it, an unstable system never settles.
    if (run.stability == Stability::unstable)
        sample.outcome = SweepOutcome::Unstable;
    else if (run.settled)
        sample.outcome = *run.settled ? SweepOutcome::Settled : SweepOutcome::NotSettled;
    if (run.result.settlingTime)
        sample.settlingTime = *run.result.settlingTime;
    return sample;
}

CaseOutcome runOne(const CaseInput& input, const CliOptions& options, const std::vector<Cell>& leading)
{
    // A case whose line could not be read skips the calculation and is written with its input
    // error and an empty run.
    CaseRecord record{input.line, input.inputError, {}};
    if (!input.inputError) {
        record.run = runCase(input.cells, options.separator, options.analysisBand);
        record.run.withSeries = options.withSeries;
    }
    return {options.format->batch->writeCase(record, leading), record.inputError || record.run.error,
            sampleOf(record.run)};
}

// The cases one at a time, nothing once they are all given.
using CaseSource = std::function<std::optional<CaseInput>()>;

CaseSource batchSource(LineReader& reader, const CellTexts& base, char separator)
{
    // The lambda keeps references, so the reader and the base cells must outlive it. Blank lines
    // yield no case, but an over-long line yields one that carries an input error, so its line
    // number still reaches the output.
    return [&reader, &base, separator]() -> std::optional<CaseInput> {
        while (std::optional<LineReader::Line> line = reader.next()) {
            if (line->tooLong)
                return CaseInput{line->number, base,
                                 "line longer than " + std::to_string(LineReader::maxLineBytes) + " bytes"};
            if (!isBlankLine(line->text))
                return caseFromLine(line->number, line->text, base, separator);
        }
        return std::nullopt;
    };
}

// The grid's cases with the first sweep as the outer loop, numbered from 1.
CaseSource sweepSource(const CliOptions& options)
{
    return [&options, next = std::int64_t(0), count = sweepCaseCount(options.sweeps)]() mutable -> std::optional<CaseInput> {
        if (next == count)
            return std::nullopt;
        CaseInput input{next + 1, options.cells, std::nullopt};
        // The index is decoded as mixed-radix digits with the last sweep varying fastest: with
        // counts 3 and 2, index 4 gives 4 % 2 = 0 for the second sweep and 2 % 3 = 2 for the
        // first, so case 5 takes the first sweep's third value and the second's first.
        std::int64_t rest = next++;
        for (auto sweep = options.sweeps.rbegin(); sweep != options.sweeps.rend(); ++sweep) {
            input.cells.setText(sweep->cell, sweep->text(rest % sweep->count, options.separator));
            rest /= sweep->count;
        }
        return input;
    };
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

} // namespace

int runBatch(const CliOptions& options)
{
    // The swept cells, in sweep order, are handed to the header and to each case's writer.
    std::vector<Cell> leading;
    for (const SweepGrid& sweep : options.sweeps)
        leading.push_back(sweep.cell);
    std::optional<LineReader> reader;
    if (options.batchFile)
        reader.emplace(options.batchFile->toStdString(), options.firstLine);
    const CaseSource nextCase = reader ? batchSource(*reader, options.cells, options.separator) : sweepSource(options);

    const BatchOutput& batch = *options.format->batch;
    QByteArray pending = batch.header ? batch.header(leading) : QByteArray();
    std::int64_t cases = 0, failed = 0;
    std::vector<SweepSample> samples;
    std::exception_ptr writeFailure, readFailure;

    // The main thread reads and submits, this one prints, the pool's
    // threads calculate: a slow reader or writer holds up no case.
    OrderedPool<CaseOutcome> pool(options.jobs, 4 * std::size_t(options.jobs) + 16);
    // cases, failed, samples and pending are touched only by this thread until the join, after
    // which the main thread reads them. On a write failure it keeps the exception and cancels the
    // pool.
    std::thread printer([&] {
        try {
            const auto flush = [&] {
                if (!pending.isEmpty())
                    printOut(pending);
                pending.clear();
            };
            while (std::optional<CaseOutcome> outcome = pool.next(flush)) {
                ++cases;
                failed += outcome->failed;
                if (options.picture)
                    samples.push_back(outcome->sample);
                pending += outcome->text;
                if (pending.size() >= outputBlockBytes)
                    flush();
            }
            flush();
        } catch (...) {
            writeFailure = std::current_exception();
            pool.cancel();
        }
    });
    try {
        while (std::optional<CaseInput> input = nextCase())
            if (!pool.submit([input = std::move(*input), &options, &leading] { return runOne(input, options, leading); }))
                break;
    } catch (...) {
        readFailure = std::current_exception();
    }
    // finish comes before join: it tells the pool that no more cases come, which lets the
    // printer's loop end.
    pool.finish();
    printer.join();
    // A write failure is rethrown ahead of a read failure, and either one skips the summary and
    // the picture.
    if (writeFailure)
        std::rethrow_exception(writeFailure);
    if (readFailure)
        std::rethrow_exception(readFailure);

    if (failed)
        printError(std::to_string(failed) + " of " + std::to_string(cases) + " cases reported an error");
    if (options.picture) {
        const OffscreenGui gui;
        const SweepPicture picture{sweepAxes(options.sweeps), std::move(samples), options.separator};
        writePicture(sweepPainting(picture, options.picture->size), *options.picture);
    }
    return failed ? exitStatus::failure : exitStatus::success;
}
