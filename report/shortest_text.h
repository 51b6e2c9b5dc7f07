#pragma once

#include <string>

// The shortest text that reads back as the same value of its own type
// (float, double or a whole number), whatever the locale: "0.0165",
// "4.5312696e-08". The text a person would type into a cell is
// input/number_cell_text.h's.
template <typename Number>
std::string shortestText(Number value);
