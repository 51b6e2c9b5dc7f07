#include "batch/run_batch.h"

#include <exception>
#include <functional>
#include <thread>

#include "batch/case_line.h"
#include "batch/line_reader.h"
#include "batch/ordered_pool.h"
#include "batch/run_case.h"

namespace {

// What a worker hands back for one case.
struct CaseOutcome {
    std::string text;
    std::optional<CaseFailure> failure;
    SweepSample sample;
    std::optional<CaseResponse> response;
};

// Output is passed on in blocks of about this size, or sooner when the
// next case is not done yet.
constexpr std::size_t outputBlockBytes = 1 << 16;

SweepSample sampleOf(const RunRecord& run)
{
    SweepSample sample;
    // Whatever the run made of it, an unstable system never settles.
    if (run.stability == Stability::unstable)
        sample.outcome = SweepOutcome::Unstable;
    else if (run.result.settled)
        sample.outcome = *run.result.settled ? SweepOutcome::Settled : SweepOutcome::NotSettled;
    if (run.result.settlingTime)
        sample.settlingTime = *run.result.settlingTime;
    return sample;
}

CaseOutcome outcomeOf(const CaseRecord& record, const BatchPrinting& printing, const std::vector<Cell>& leading)
{
    const std::optional<std::string>& error = record.inputError ? record.inputError : record.run.error;
    return {printing.output->writeCase(record, leading, printing.options),
            error ? std::optional<CaseFailure>({record.line, *error}) : std::nullopt, sampleOf(record.run),
            printing.keepResponses ? std::optional(caseResponse(record)) : std::nullopt};
}

using CasePool = OrderedPool<CaseInput, CaseOutcome>;

// Hands the job its case's outcome, or what writing it threw.
void complete(CasePool::Job& job, RunRecord run, const BatchPrinting& printing, const std::vector<Cell>& leading)
{
    try {
        job.result.set_value(outcomeOf({job.task.line, job.task.inputError, std::move(run)}, printing, leading));
    } catch (...) {
        job.result.set_exception(std::current_exception());
    }
}

// A worker's cases one at a time.
void runOneByOne(CasePool& pool, const BatchPrinting& printing, const std::vector<Cell>& leading)
{
    while (std::optional<CasePool::Job> job = pool.take(true)) {
        RunRecord run;
        try {
            if (!job->task.inputError)
                run = runCase(job->task.settings);
        } catch (...) {
            job->result.set_exception(std::current_exception());
            continue;
        }
        complete(*job, std::move(run), printing, leading);
    }
}

// A worker's cases side by side in lanes: a free lane takes the next case
// queued, and the worker waits for one only while no lane is busy.
void runInLanes(CasePool& pool, std::size_t width, const BatchPrinting& printing, const std::vector<Cell>& leading)
{
    CaseLanes lanes(width);
    std::vector<std::optional<CasePool::Job>> running(width); // by the case's key in the lanes
    for (;;) {
        while (!lanes.full()) {
            std::optional<CasePool::Job> job = pool.take(lanes.empty());
            if (!job && lanes.empty())
                return;
            if (!job)
                break;
            try {
                std::size_t key = 0;
                while (running[key])
                    ++key;
                std::optional<RunRecord> done =
                    job->task.inputError ? RunRecord() : lanes.start(key, job->task.settings);
                if (done)
                    complete(*job, std::move(*done), printing, leading);
                else
                    running[key] = std::move(job);
            } catch (...) {
                job->result.set_exception(std::current_exception());
            }
        }
        for (CaseLanes::Done& done : lanes.advance()) {
            CasePool::Job job = std::move(*running[done.key]);
            running[done.key].reset();
            if (done.failure)
                job.result.set_exception(done.failure);
            else
                complete(job, std::move(done.record), printing, leading);
        }
    }
}

// The cases one at a time, nothing once they are all given.
using CaseSource = std::function<std::optional<CaseInput>()>;

CaseSource batchSource(LineReader& reader, const CaseSettings& base)
{
    return [&reader, &base]() -> std::optional<CaseInput> {
        while (std::optional<LineReader::Line> line = reader.next()) {
            if (line->tooLong)
                return CaseInput{line->number, base,
                                 "line longer than " + std::to_string(LineReader::maxLineBytes) + " bytes"};
            if (!isBlankLine(line->text))
                return caseFromLine(line->number, line->text, base);
        }
        return std::nullopt;
    };
}

// The grid's cases with the first sweep as the outer loop, numbered from 1.
CaseSource sweepSource(const BatchPlan& plan, const CaseSettings& base)
{
    return [&plan, &base, next = std::int64_t(0), count = sweepCaseCount(plan.sweeps)]() mutable -> std::optional<CaseInput> {
        if (next == count)
            return std::nullopt;
        CaseInput input{next + 1, base, std::nullopt};
        std::int64_t rest = next++;
        for (auto sweep = plan.sweeps.rbegin(); sweep != plan.sweeps.rend(); ++sweep) {
            input.settings.cells.setText(sweep->cell, sweep->text(rest % sweep->count, base.separator));
            rest /= sweep->count;
        }
        return input;
    };
}

} // namespace

BatchOutcome runBatch(const CaseSettings& base, const BatchPlan& plan, const BatchPrinting& printing)
{
    std::vector<Cell> leading;
    for (const SweepGrid& sweep : plan.sweeps)
        leading.push_back(sweep.cell);
    std::optional<LineReader> reader;
    if (plan.file)
        reader.emplace(*plan.file, plan.firstLine);
    const CaseSource nextCase = reader ? batchSource(*reader, base) : sweepSource(plan, base);

    const BatchOutput& batch = *printing.output;
    std::string pending = batch.header ? batch.header(leading) : std::string();
    BatchOutcome outcome;
    std::exception_ptr writeFailure, readFailure;

    // The main thread reads and submits, this one prints, the pool's
    // threads calculate: a slow reader or writer holds up no case. Each
    // thread holds its lanes' cases, and three more wait for it.
    CasePool pool(plan.jobs, (plan.lanes + 3) * std::size_t(plan.jobs) + 16, [&](CasePool& workers) {
        if (plan.lanes > 1)
            runInLanes(workers, plan.lanes, printing, leading);
        else
            runOneByOne(workers, printing, leading);
    });
    std::thread printer([&] {
        try {
            const auto flush = [&] {
                if (!pending.empty())
                    printing.print(pending);
                pending.clear();
            };
            while (std::optional<CaseOutcome> done = pool.next(flush)) {
                ++outcome.cases;
                if (done->failure) {
                    if (!outcome.failed)
                        outcome.firstFailure = done->failure;
                    ++outcome.failed;
                }
                if (printing.keepSamples)
                    outcome.samples.push_back(done->sample);
                if (done->response)
                    outcome.responses.add(std::move(*done->response));
                pending += done->text;
                if (printing.caseDone)
                    printing.caseDone();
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
            if (!pool.submit(std::move(*input)))
                break;
    } catch (...) {
        readFailure = std::current_exception();
    }
    pool.finish();
    printer.join();
    if (writeFailure)
        std::rethrow_exception(writeFailure);
    if (readFailure)
        std::rethrow_exception(readFailure);

    return outcome;
}
