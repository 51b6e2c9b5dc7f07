#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <array>
#include <optional>
#include <string>

#include "calc/calculation_result.h"
#include "calc/recorded_chart.h"
#include "input/cell_texts.h"

// Everything one run of the calculate command leaves behind.
struct RunRecord {
    CellTexts cells;
    RecordedChart chart;
    RecordedLabel label;
    CalculationResult result;
    std::optional<std::string> error; // the reported text
    std::optional<bool> settled;      // the title's test, when there are results
};

struct BatchOutput;

// The object --format json prints for a run; a batch prints it per case.
QJsonObject runObject(const RunRecord& run);

// The shortest text that reads back as the same single-precision value,
// whatever the locale.
QByteArray shortestText(float value);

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
