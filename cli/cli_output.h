#pragma once

#include <QByteArray>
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
};

QByteArray textOutput(const RunRecord& run);
QByteArray csvOutput(const RunRecord& run);
QByteArray jsonOutput(const RunRecord& run);
