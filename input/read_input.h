#pragma once

#include "input/input_values.h"
#include "input/value_cells.h"

// Writes the defaults into empty cells and converts all ten texts, in the
// order that decides which defaults are already written when a cell fails.
// Throws CalculationError.
Input readInput(ValueCells& cells, char separator);
