#pragma once

#include <optional>

#include "input/cell_texts.h"
#include "input/decimal_separator.h"
#include "input/transfer_function_cells.h"

// Everything a case runs with: what the options give every case, and what
// its batch line changes (the cells).
struct CaseSettings {
    CellTexts cells;
    char separator = defaultDecimalSeparator;
    std::optional<double> analysisBand; // with --analysis: the settling band in percent
    bool characteristics = false;       // with --characteristics: the chart's characteristic points
    // What the coefficient cells were written from (--tf, "tf"), while no
    // coefficient of it has been set otherwise.
    std::optional<TypedTransferFunction> transferFunction;
};
