#pragma once

#include <string>

// The shortest text that reads back as the same value of its own type
// (float, double or a whole number), whatever the locale: "0.0165",
// "4.5312696e-08".
template <typename Number>
std::string shortestText(Number value);

// The same as the text a person would type into a cell: with the
// separator, and an exponent as the conversion reads it ("1E300", "2,5E-7").
// A single-precision value's is input/shortest_cell_text.h's, which reads
// back through the cell conversion.
template <typename Number>
std::string numberCellText(Number value, char separator);
