#pragma once

#include <span>
#include <string>
#include <string_view>

#include "report/batch_output.h"
#include "report/output_options.h"
#include "report/run_record.h"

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
