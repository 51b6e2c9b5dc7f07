/*
 * Turns the grid's ten cell texts into the calculation's input. readInput fills an empty cell with
 * its default just before it converts that cell, so a failing cell leaves later cells empty;
 * cellValues then reads the cells back in the same order.
 */
#include "input/read_input.h"

#include "input/calculation_error.h"
#include "input/number_conversion.h"

namespace {

void writeDefaultIfEmpty(ValueCells& cells, Cell cell, char separator)
{
    // Only an empty text gets a default; a text of spaces stays and is then rejected by the
    // conversion, which needs a digit or a separator.
    if (cells.text(cell).empty())
        cells.setText(cell, defaultCellText(cell, separator));
}

float convert(const ValueCells& cells, Cell cell, char separator)
{
    return convertCellText(cells.text(cell), separator);
}

} // namespace

std::string defaultCellText(Cell cell, char separator)
{
    switch (cell) {
    case Cell::a0:
    case Cell::a3:
        return "1";
    // With a comma separator this gives "0,0005".
    case Cell::dt:
        // Written with the current separator, so untouched grids compute
        // under every regional setting.
        return std::string("0") + separator + "0005";
    case Cell::T:
        return "10";
    default:
        return "0";
    }
}

Input readInput(ValueCells& cells, char separator)
{
    Input input;
    Coefficients& c = input.coefficients;

    // a0 and a3 get their default 1 first, so the zero defaults below skip them.
    writeDefaultIfEmpty(cells, Cell::a0, separator);
    writeDefaultIfEmpty(cells, Cell::a3, separator);

    // The two arrays pair by position: coefficientCells[i] is stored through coefficientValues[i].
    const Cell coefficientCells[] = {Cell::a0, Cell::a1, Cell::a2, Cell::a3,
                                     Cell::b0, Cell::b1, Cell::b2, Cell::b3};
    float* const coefficientValues[] = {&c.a0, &c.a1, &c.a2, &c.a3, &c.b0, &c.b1, &c.b2, &c.b3};
    for (int i = 0; i < 8; ++i) {
        // A default is written only as its cell is reached, so if a1 is rejected, b0 to b3, dt and
        // T stay empty while a0 and a3 already hold 1.
        writeDefaultIfEmpty(cells, coefficientCells[i], separator);
        *coefficientValues[i] = convert(cells, coefficientCells[i], separator);
    }

    // Both defaults are written before either conversion, so a rejected dt still leaves T filled.
    writeDefaultIfEmpty(cells, Cell::dt, separator);
    writeDefaultIfEmpty(cells, Cell::T, separator);
    input.parameters.dt = convert(cells, Cell::dt, separator);
    input.parameters.T = convert(cells, Cell::T, separator);
    return input;
}

std::array<std::optional<float>, cellCount> cellValues(const ValueCells& cells, char separator)
{
    std::array<std::optional<float>, cellCount> values;
    // The first CalculationError ends the loop: that cell and every later one stay without a
    // value, the earlier ones keep theirs.
    try {
        for (int i = 0; i < cellCount; ++i)
            values[i] = convert(cells, Cell(i), separator);
    } catch (const CalculationError&) {
    }
    return values;
}
