#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A cell text as a number: blanks (spaces only) around an optional sign,
// digits with an optional decimal separator, an optional exponent. The value
// is computed in extended precision, then rounded to single precision.
// Throws CalculationError: "'<text>' is not a valid floating point value" for
// a text that is not a number, "Floating point overflow" for one beyond the
// single-precision range. Independent of the C library's locale.
float convertCellText(std::string_view text, char separator);

// The extended-precision value alone, before rounding to single precision.
long double parseExtended(std::string_view text, char separator);

// A text's exact value as written: ±digits · 10^exponent ("-1,25E3" is
// -125 · 10^1; no digits at all is 0).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// The text read by the same grammar, without rounding and without any
// range; throws the same CalculationError for a text that is not a number.
DecimalNumber exactDecimal(std::string_view text, char separator);

// The error message quoting a rejected text; a very long text is cut to its
// first 100 characters and "…".
std::string notANumberMessage(std::string_view text);
