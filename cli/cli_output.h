#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <array>
#include <optional>
#include <string>

#include "analysis/analysis.h"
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
    std::optional<bool> settled;      // the title's test, when there are results
    char separator = defaultDecimalSeparator; // the decimal separator of the text output
    bool analysed = false;            // --analysis was given
    std::optional<Analysis> analysis; // after an error, only what needs no completed run
    std::optional<Stability> stability; // from the poles, when the coefficients were read and a0 ≠ 0
    bool withSeries = true;           // false: JSON leaves the series out (--no-series)
};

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
