#pragma once

#include <string>

// A number as the text a person would type into a cell: the shortest that
// reads back as the same value of its type, with the separator, and an
// exponent where that is shorter, written as the conversion reads it
// ("1E300", "2,5E-7").
template <typename Number>
std::string numberCellText(Number value, char separator);
