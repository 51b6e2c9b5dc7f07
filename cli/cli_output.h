#pragma once

#include <QByteArray>
#include <array>
#include <optional>
#include <string>

#include "calc/analysis/analysis.h"
#include "calc/calculation_result.h"
#include "calc/recorded_chart.h"
#include "input/cell_texts.h"
#include "input/decimal_separator.h"

// Everything one run of the calculate command leaves behind.
struct RunRecord {
    CellTexts cells;
    RecordedChart chart;
    RecordedLabel label;
    CalculationResult result;
    std::optional<std::string> error; // the reported text
    char separator = defaultDecimalSeparator; // the decimal separator of the text output
    bool analysed = false;            // --analysis was given
    std::optional<Analysis> analysis; // none when the calculation failed
};

// One way to print a run on stdout: its name for --format, its writer and
// what --help says of it.
struct OutputFormat {
    const char* name;
    QByteArray (*write)(const RunRecord& run);
    const char* help;
};

// The formats of --format; the first is the default.
extern const std::array<OutputFormat, 3> outputFormats;
