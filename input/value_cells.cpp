#include "input/value_cells.h"

const char* cellName(Cell cell)
{
    static const char* const names[cellCount] = {"a0", "a1", "a2", "a3", "b0", "b1", "b2", "b3", "dt", "T"};
    return names[static_cast<int>(cell)];
}
