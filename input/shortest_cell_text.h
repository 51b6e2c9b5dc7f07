#pragma once

#include <string>
#include <string_view>

// The text a person would type into a cell for a single-precision value: the
// fewest significant digits that the cell conversion (convertCellText) reads
// back as exactly this value, sign of zero included, the nearest of them
// when there are several, with the separator, and an exponent as the
// conversion reads it: "0,1", "-0,0025", "0,33333334", "1E-7", "1E20". The
// value must be finite. Fixed or exponent form as std::to_chars chooses
// (the shorter, fixed on a tie in its own layout), so 1000 stays "1000".
//
// The conversion rounds twice (to extended, then to single precision), so
// the shortest text that rounds correctly to the value may read back as its
// neighbour, or a shorter one may read back after all; this looks for the
// one the conversion keeps.
std::string shortestCellText(float value, char separator);

// A number in C syntax ("-2.5e-07") laid out as a cell text: the separator
// for the point, the exponent without a plus or leading zeros ("-2,5E-7").
std::string cellTextLayout(std::string_view cText, char separator);
