#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "input/lower_order_padding.h"
#include "input/value_cells.h"

// A transfer function typed as people write it (expression_reader.h) as
// the eight coefficient cells a0 … b3: a lower order padded to the third
// (lower_order_padding.h), each coefficient the shortest text, with the
// separator, that the number conversion reads back as the single-precision
// value of the coefficient expanded in double. The calculation then reads
// them as if they had been typed.
struct TransferFunctionCells {
    std::array<std::string, 8> texts; // in the cells' order, a0 … b3
    std::optional<Padding> padding;
};

// Throws ExpressionError, also for a coefficient beyond single precision.
TransferFunctionCells transferFunctionCells(std::string_view text, char separator);

// Writes the eight coefficient cells; dt and T stay as they are.
void writeCoefficientCells(ValueCells& cells, const TransferFunctionCells& coefficients);

// What the coefficient cells were written from, for the outputs to tell.
struct TypedTransferFunction {
    std::string text;
    std::optional<Padding> padding;
};

// Writes the eight coefficient cells from the text. Throws ExpressionError,
// and then writes nothing.
TypedTransferFunction writeTransferFunction(ValueCells& cells, std::string_view text, char separator);
