#include "input/transfer_function_cells.h"

#include <cmath>
#include <limits>

#include "input/expression_error.h"
#include "input/expression_reader.h"
#include "input/shortest_cell_text.h"

namespace {

// The cell of p^power's coefficient: a0 holds p³, a3 the constant.
Cell cellOf(bool denominator, int power)
{
    return static_cast<Cell>((denominator ? int(Cell::a0) : int(Cell::b0)) + Polynomial::maxOrder - power);
}

// The coefficient as a cell holds it: a value that single precision cannot
// hold, beyond its range or so small that it would be lost or keep only
// some of its digits, is an input error, not a cell.
float singlePrecisionCell(double coefficient, Cell cell, const std::optional<Padding>& padding, char separator)
{
    // + 0.0 turns a -0 (from -(p+0), say) into the 0 a person would type.
    const float value = float(coefficient + 0.0);
    using Problem = ExpressionError::Problem;
    const auto refused = [&](Problem problem) {
        return ExpressionError(problem, 1, cellName(cell), padding ? paddingFactorText(*padding, separator) : "");
    };
    if (!std::isfinite(value))
        throw refused(Problem::coefficientTooLarge);
    if (coefficient != 0 && std::fabs(value) < std::numeric_limits<float>::min())
        throw refused(Problem::coefficientTooSmall);
    return value;
}

// Poles so slow or so fast that the padding's factors leave single
// precision's normal range: the constant a3, their product with the
// system's own, lies beyond it too.
void refuseUnheldPadding(const Padding& padding)
{
    for (const float c : padding.c)
        if (!std::isnormal(c))
            throw ExpressionError(std::isinf(c) ? ExpressionError::Problem::coefficientTooLarge
                                                : ExpressionError::Problem::coefficientTooSmall,
                                  1, cellName(Cell::a3));
}

} // namespace

TransferFunctionCells transferFunctionCells(std::string_view text, char separator)
{
    TransferFunctionExpression expression = readTransferFunction(text);
    TransferFunctionCells cells;
    cells.padding = paddingFor(expression.denominator);
    if (cells.padding) {
        refuseUnheldPadding(*cells.padding);
        expression.numerator = padded(expression.numerator, *cells.padding);
        expression.denominator = padded(expression.denominator, *cells.padding);
    }
    for (const bool denominator : {true, false}) {
        const Polynomial& polynomial = denominator ? expression.denominator : expression.numerator;
        for (int power = 0; power <= Polynomial::maxOrder; ++power) {
            const Cell cell = cellOf(denominator, power);
            const float value = singlePrecisionCell(polynomial.coefficient[power], cell, cells.padding, separator);
            cells.texts[int(cell)] = shortestCellText(value, separator);
        }
    }
    return cells;
}

void writeCoefficientCells(ValueCells& cells, const TransferFunctionCells& coefficients)
{
    for (int i = 0; i < int(coefficients.texts.size()); ++i)
        cells.setText(static_cast<Cell>(i), coefficients.texts[i]);
}

TypedTransferFunction writeTransferFunction(ValueCells& cells, std::string_view text, char separator)
{
    const TransferFunctionCells coefficients = transferFunctionCells(text, separator);
    writeCoefficientCells(cells, coefficients);
    return {std::string(text), coefficients.padding};
}
