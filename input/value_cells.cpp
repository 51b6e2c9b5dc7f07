/*
 * Maps the Cell enumeration to its short and command-line names and back.
 */
#include "input/value_cells.h"

const char* cellName(Cell cell)
{
    // Indexed by the enumerator's value, so the order must match the enum's.
    static const char* const names[cellCount] = {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3", "dt", "T"};
    return names[static_cast<int>(cell)];
}

const char* cellOptionName(Cell cell)
{
    return cell == Cell::T ? "time" : cellName(cell);
}

bool isTimeCell(Cell cell)
{
    return cell == Cell::dt || cell == Cell::T;
}

std::optional<Cell> cellNamed(std::string_view name)
{
    // An exact, case-sensitive match on the short name; "time" finds no cell here.
    for (int i = 0; i < cellCount; ++i)
        if (name == cellName(static_cast<Cell>(i)))
            return static_cast<Cell>(i);
    return std::nullopt;
}
