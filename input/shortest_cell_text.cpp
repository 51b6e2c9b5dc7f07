#include "input/shortest_cell_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "input/calculation_error.h"
#include "input/number_conversion.h"

namespace {

// mantissa · 10^(exponent − digits + 1): `digits` significant digits, the
// first of them at 10^exponent.
struct Decimal {
    std::uint64_t mantissa;
    int digits;
    int exponent;
};

std::uint64_t powerOfTen(int n)
{
    std::uint64_t power = 1;
    while (n-- > 0)
        power *= 10;
    return power;
}

// The decimal of `digits` significant digits nearest to a positive value.
Decimal nearest(float value, int digits)
{
    char buffer[32];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1).ptr;
    std::uint64_t mantissa = 0;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            mantissa = mantissa * 10 + std::uint64_t(*p - '0');
    int exponent = 0;
    std::from_chars(p[1] == '+' ? p + 2 : p + 1, end, exponent);
    return {mantissa, digits, exponent};
}

// The decimals of as many digits next to it, across a power of ten too.
Decimal below(Decimal d)
{
    if (d.mantissa == powerOfTen(d.digits - 1))
        return {powerOfTen(d.digits) - 1, d.digits, d.exponent - 1};
    return {d.mantissa - 1, d.digits, d.exponent};
}

Decimal above(Decimal d)
{
    if (d.mantissa == powerOfTen(d.digits) - 1)
        return {powerOfTen(d.digits - 1), d.digits, d.exponent + 1};
    return {d.mantissa + 1, d.digits, d.exponent};
}

bool readsBackAs(Decimal d, float value)
{
    const std::string text = std::to_string(d.mantissa) + "e" + std::to_string(d.exponent - d.digits + 1);
    try {
        return std::bit_cast<std::uint32_t>(convertCellText(text, '.')) == std::bit_cast<std::uint32_t>(value);
    } catch (const CalculationError&) {
        return false;
    }
}

// As std::to_chars writes a value in its shortest form: fixed or with an
// exponent, whichever is shorter, fixed on a tie. A whole number in fixed
// form is the value's own digits ("33894408", not "33894410"): as short,
// and nearer.
std::string cText(Decimal d, float value)
{
    while (d.digits > 1 && d.mantissa % 10 == 0) {
        d.mantissa /= 10;
        --d.digits;
    }
    const std::string digits = std::to_string(d.mantissa);
    const int e = d.exponent;
    std::string fixed;
    if (e >= d.digits - 1) {
        char buffer[48];
        fixed.assign(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0).ptr);
    } else if (e >= 0) {
        fixed = digits.substr(0, std::size_t(e + 1)) + "." + digits.substr(std::size_t(e + 1));
    } else {
        fixed = "0." + std::string(std::size_t(-e - 1), '0') + digits;
    }
    const std::string exponent = std::to_string(std::abs(e));
    const std::string scientific = digits.substr(0, 1) + (d.digits > 1 ? "." + digits.substr(1) : "") +
                                   (e < 0 ? "e-" : "e+") + (exponent.size() < 2 ? "0" : "") + exponent;
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

// Nine digits always read back: the value's neighbours lie further away
// than the double rounding can reach.
constexpr int mostDigits = 9;

} // namespace

std::string shortestCellText(float value, char separator)
{
    if (value == 0)
        return std::signbit(value) ? "-0" : "0";
    if (value < 0)
        return "-" + shortestCellText(-value, separator);
    // The texts that read back as the value are a range; if one of some
    // length lies in it, so does the nearest of that length or one next to
    // it.
    for (int digits = 1;; ++digits) {
        const Decimal near = nearest(value, digits);
        for (const Decimal d : {near, below(near), above(near)})
            if (digits == mostDigits || readsBackAs(d, value))
                return cellTextLayout(cText(d, value), separator);
    }
}

std::string cellTextLayout(std::string_view cText, char separator)
{
    std::string text(cText);
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text[point] = separator;
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    // to_chars writes "e+07": no plus, no leading zeros.
    std::string exponent = text.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent.erase(0, exponent.find_first_not_of("+-0"));
    return text.substr(0, e) + (negative ? "E-" : "E") + exponent;
}
