#pragma once

#include "calc/extended_precision.h"
#include "input/words.h"

// The fault of a quotient whose divisor is zero: 0/0 is invalid, anything
// else divides by zero. The calculation stops with it, and the transfer
// function's dialog warns of it before.
inline const char* divisionFaultText(Extended dividend)
{
    return dividend == 0 ? words::invalidOperation : words::divisionByZero;
}
