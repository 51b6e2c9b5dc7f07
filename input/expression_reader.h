#pragma once

#include <string_view>

#include "input/polynomial.h"

// A transfer function as people write it, N or N/D: N and D polynomials in
// p (or s; P and S alike) of at most third order, written with numbers (with
// "." or "," as the decimal point: neither means anything else here), + and
// - (or −), * (or ·) and implicit products (2p, (p+1)(p+2), 0,5p), powers ^0
// … ^3 (or **, ² and ³; a power may stand in brackets), brackets ( ), [ ] and
// { } alike, and a leading minus. Everything after the one slash, which
// stands outside any brackets, is the denominator, as in k/(T1p+1)(T2p+1);
// without one the denominator is 1. Expanded in double.
struct TransferFunctionExpression {
    Polynomial numerator, denominator;
};

// Throws ExpressionError, also for a zero denominator, for a numerator
// above the denominator's order, and for a "*" at the top of the
// denominator, which a program's notation would read as the fraction's end.
TransferFunctionExpression readTransferFunction(std::string_view text);
