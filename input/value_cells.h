#pragma once

#include <optional>
#include <string>
#include <string_view>

// The ten value cells of the two grids, in grid order.
enum class Cell { a0, a1, a2, a3, b0, b1, b2, b3, dt, T };
inline constexpr int cellCount = int(Cell::T) + 1;

// What the calculation needs of the grids: the text of a value cell, and a way
// to write a default into it. Texts are UTF-8.
class ValueCells {
public:
    virtual ~ValueCells() = default;
    virtual std::string text(Cell cell) const = 0;
    virtual void setText(Cell cell, const std::string& text) = 0;
};

// The cell's short name: "a0" … "b3", "dt", "T".
const char* cellName(Cell cell);

// The cell's option on the command line: its name, but "time" for T.
const char* cellOptionName(Cell cell);

// Whether the cell holds a time, in seconds: dt and T.
bool isTimeCell(Cell cell);

// The cell of that short name, or nothing when no cell has it.
std::optional<Cell> cellNamed(std::string_view name);
