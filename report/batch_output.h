#pragma once

#include <QByteArray>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/output_format.h"
#include "report/run_record.h"
#include "input/value_cells.h"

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
    QByteArray (*header)(const std::vector<Cell>& leading);
    QByteArray (*writeCase)(const CaseRecord& record, const std::vector<Cell>& leading);
};

// One compact JSON line a case: the run's object with "line", or the line
// and its "input_error".
extern const BatchOutput jsonBatch;

// One CSV summary row a case: line, cells after defaults, error,
// plot_interval, ts, t_end, settled, stable; texts quoted by the CSV rules,
// without control characters.
extern const BatchOutput csvBatch;
