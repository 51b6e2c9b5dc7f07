#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "input/value_cells.h"
#include "report/output_options.h"
#include "report/run_record.h"

// One case of a batch as it is printed: its line (or number in a sweep), and
// either why the line is not a case or the run.
struct CaseRecord {
    std::int64_t line = 0;
    std::optional<std::string> inputError;
    RunRecord run;
};

// How a format prints a batch: a header (null: none), then one line per
// case. A summary lists `leading` (a sweep's cells) first, then the line
// and the other cells in grid order.
struct BatchOutput {
    std::string (*header)(const std::vector<Cell>& leading);
    std::string (*writeCase)(const CaseRecord& record, const std::vector<Cell>& leading, const OutputOptions& options);
};

// One compact JSON line a case: the run's object with "line", or the line
// and its "input_error".
extern const BatchOutput jsonBatch;

// One CSV summary row a case: line, cells after defaults, error, and the
// result fields that have a csv column. A cell is the number the
// calculation read it as, or where it read none, its text in quotes; texts
// quoted by the CSV rules, without control characters.
extern const BatchOutput csvBatch;
