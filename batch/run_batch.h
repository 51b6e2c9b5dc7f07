#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/case_responses.h"
#include "batch/case_settings.h"
#include "batch/sweep_grid.h"
#include "calc/lanes.h"
#include "chart/sweep/sweep_data.h"
#include "report/output_format.h"

// Many cases: the lines of a batch file, or the grid of one or two sweeps,
// each on top of the base settings.
struct BatchPlan {
    std::optional<std::string> file; // the batch ("-": standard input); none: the sweeps
    std::int64_t firstLine = 1;      // the number of the batch file's first line
    std::vector<SweepGrid> sweeps;   // the first is the outer loop
    int jobs = 1;                    // threads
    std::size_t lanes = Lanes::standardWidth; // cases a thread runs side by side (calc/lanes.h); 1: one at a time
};

// How the cases are printed.
struct BatchPrinting {
    const BatchOutput* output = nullptr;
    OutputOptions options;
    bool keepSamples = false;                      // for a sweep's picture
    bool keepResponses = false;                    // for the picture of the cases' responses
    std::function<void(const std::string&)> print; // passes a block of lines on
    // If set, called for each case in the cases' order as its text joins the
    // output, on the thread that prints.
    std::function<void()> caseDone;
};

// A case that reported an error: its line (or number in a sweep) and the
// error as its output tells it.
struct CaseFailure {
    std::int64_t line = 0;
    std::string error;
};

// What the run of all cases found.
struct BatchOutcome {
    std::int64_t cases = 0;
    std::int64_t failed = 0;                 // with a calculation or an input error
    std::optional<CaseFailure> firstFailure; // in the cases' order
    std::vector<SweepSample> samples;        // one a case, when asked for
    GatheredResponses responses;             // when asked for
};

// Runs the cases on the plan's threads and prints each case's line in the
// order of the cases as soon as it and those before it are done. Throws
// ReadError when the batch cannot be read (after printing the cases read
// before) and whatever the printing throws.
BatchOutcome runBatch(const CaseSettings& base, const BatchPlan& plan, const BatchPrinting& printing);
