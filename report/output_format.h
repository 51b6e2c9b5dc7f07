#pragma once

#include <span>
#include <string>
#include <string_view>

#include "report/batch_output.h"
#include "report/run_record.h"

// How a run is printed besides the record itself.
struct OutputOptions {
    bool withSeries = true; // false: JSON leaves the series out (--no-series)
};

// One way to print a run on stdout: its name for --format, its writer, how
// it prints a batch (null: it has no batch form) and what --help says of it.
struct OutputFormat {
    const char* name;
    std::string (*write)(const RunRecord& run, const OutputOptions& options);
    const BatchOutput* batch;
    const char* help;
};

// The formats of --format; the first is the default.
std::span<const OutputFormat> outputFormats();

// The format of that name, or null.
const OutputFormat* outputFormatNamed(std::string_view name);
