#pragma once

#include <array>
#include <optional>
#include <string>

#include "input/input_values.h"
#include "input/value_cells.h"

// Writes the defaults into empty cells and converts all ten texts, in the
// order that decides which defaults are already written when a cell fails.
// Throws CalculationError.
Input readInput(ValueCells& cells, char separator);

// The text an empty cell gets, with the separator.
std::string defaultCellText(Cell cell, char separator);

// The value of each cell as readInput() read it, from the cells it left
// behind: converted in grid order, readInput()'s order, up to the first
// text the conversion rejects; that cell and those after it have none.
std::array<std::optional<float>, cellCount> cellValues(const ValueCells& cells, char separator);
