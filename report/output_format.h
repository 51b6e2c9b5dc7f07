#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <array>
#include <optional>
#include <string>

#include "report/run_record.h"

struct BatchOutput;

// The compact object --format json prints for a run, with the extra keys
// (a batch adds the line) and, last, any analysis.
QByteArray runJson(const RunRecord& run, const QJsonObject& extra = {});

// The shortest text that reads back as the same value of its own precision
// (float or double), whatever the locale.
template <typename Number>
QByteArray shortestText(Number value);

// One way to print a run on stdout: its name for --format, its writer, how
// it prints a batch (null: it has no batch form) and what --help says of it.
struct OutputFormat {
    const char* name;
    QByteArray (*write)(const RunRecord& run);
    const BatchOutput* batch;
    const char* help;
};

// The formats of --format; the first is the default.
extern const std::array<OutputFormat, 3> outputFormats;
