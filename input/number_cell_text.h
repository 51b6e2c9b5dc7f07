#pragma once

#include <cstdint>
#include <string>

// Numbers as the texts a person would type into a cell: with the decimal
// separator, an exponent as the number conversion reads it ("1E300",
// "2,5E-7"), in whichever of the plain and the exponent form is shorter.

// The shortest such text that the number conversion (number_conversion.h)
// reads back as the same single-precision value.
std::string numberCellText(float value, char separator);

// The shortest such text of the number itself: 3 → "3", 0.5 → "0,5",
// 1e300 → "1E300"; a whole number keeps all its digits.
std::string numberCellText(double value, char separator);
std::string numberCellText(std::int64_t value, char separator);
