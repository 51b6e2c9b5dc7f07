#pragma once

#include <optional>
#include <string>

#include "analysis/analysis.h"
#include "calc/calculation_result.h"
#include "calc/characteristic_points.h"
#include "calc/recorded_chart.h"
#include "input/cell_texts.h"
#include "input/decimal_separator.h"
#include "input/transfer_function_cells.h"

// Everything one run of the calculate command leaves behind.
struct RunRecord {
    CellTexts cells;
    RecordedChart chart;
    RecordedLabel label;
    CalculationResult result;
    std::optional<std::string> error;         // the reported text
    char separator = defaultDecimalSeparator; // the decimal separator of the text output
    bool analysed = false;                    // --analysis was given
    std::optional<Analysis> analysis;         // after an error, only what needs no completed run
    std::optional<Stability> stability;       // from the poles, when the coefficients were read and a0 ≠ 0
    std::optional<CharacteristicPoints> characteristics; // asked for, and the run completed
    std::optional<TypedTransferFunction> transferFunction; // what the coefficient cells were written from
};
