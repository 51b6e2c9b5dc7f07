#include "input/transfer_function_cells.h"

#include <cmath>

#include "input/expression_error.h"
#include "input/expression_reader.h"
#include "input/shortest_cell_text.h"

namespace {

// The cell of p^power's coefficient: a0 holds p³, a3 the constant.
Cell cellOf(bool denominator, int power)
{
    return static_cast<Cell>((denominator ? int(Cell::a0) : int(Cell::b0)) + Polynomial::maxOrder - power);
}

} // namespace

TransferFunctionCells transferFunctionCells(std::string_view text, char separator)
{
    TransferFunctionExpression expression = readTransferFunction(text);
    TransferFunctionCells cells;
    cells.padding = paddingFor(expression.denominator);
    if (cells.padding) {
        expression.numerator = padded(expression.numerator, *cells.padding);
        expression.denominator = padded(expression.denominator, *cells.padding);
    }
    for (const bool denominator : {true, false}) {
        const Polynomial& polynomial = denominator ? expression.denominator : expression.numerator;
        for (int power = 0; power <= Polynomial::maxOrder; ++power) {
            const Cell cell = cellOf(denominator, power);
            // + 0.0 turns a -0 (from -(p+0), say) into the 0 a person would type.
            const float value = float(polynomial.coefficient[power] + 0.0);
            if (!std::isfinite(value))
                throw ExpressionError(ExpressionError::Problem::coefficientTooLarge, 1, cellName(cell));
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
