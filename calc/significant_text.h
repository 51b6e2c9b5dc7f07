#pragma once

#include <string>

// A value with five significant digits and the given decimal separator,
// trailing zeros dropped: "6,2958", "1", "0,0005"; from 10^5 up and below
// 10^-4 in the window's scientific form, "1,2346E5", "7,1663E-5". A value
// other than 0 never shows as 0. Needs a finite value.
std::string significantText(double value, char separator);
