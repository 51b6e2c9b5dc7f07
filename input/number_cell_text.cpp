#include "input/number_cell_text.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "input/calculation_error.h"
#include "input/number_conversion.h"

namespace {

// The shortest text that reads back as the value when rounded once, in the
// C syntax: "0.0165", "4.5312696e-08".
template <typename Number>
std::string shortestCText(Number value)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// A C-syntax number text in the cell's: the separator, and no plus or
// leading zeros in the exponent, which to_chars writes as "e+07".
std::string inCellSyntax(std::string text, char separator)
{
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text[point] = separator;
    const std::size_t e = text.find('e');
    if (e == std::string::npos)
        return text;
    std::string exponent = text.substr(e + 1);
    const bool negative = exponent[0] == '-';
    exponent.erase(0, exponent.find_first_not_of("+-0"));
    return text.substr(0, e) + (negative ? "E-" : "E") + exponent;
}

// The decimal digits · 10^exponent, as whole numbers.
struct Decimal {
    std::uint64_t digits = 0;
    int exponent = 0;

    std::string cText() const { return std::to_string(digits) + "e" + std::to_string(exponent); }
};

// The n-digit decimal nearest to the value.
Decimal nearestWithDigits(float value, int n)
{
    char buffer[32];
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, double(value), std::chars_format::scientific, n - 1).ptr;
    const std::string_view text(buffer, end - buffer); // d.ddde±xx
    const std::size_t e = text.find('e');
    Decimal decimal;
    for (const char c : text.substr(0, e))
        if (c != '.')
            decimal.digits = decimal.digits * 10 + std::uint64_t(c - '0');
    const std::string_view exponent = text.substr(e + (text[e + 1] == '+' ? 2 : 1));
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), decimal.exponent);
    decimal.exponent -= n - 1;
    return decimal;
}

bool readsBackAs(const std::string& cText, float value)
{
    try {
        return convertCellText(cText, '.') == value;
    } catch (const CalculationError&) {
        return false; // beyond single precision
    }
}

double valueOf(const Decimal& decimal)
{
    const std::string text = decimal.cText();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The decimals that read back as a value form an interval around it, so of
// the decimals with n digits only the nearest one and its neighbour on the
// value's other side can. The search asks the conversion itself.
Decimal shortestReadingBack(float magnitude)
{
    constexpr int enoughDigits = 9; // every float reads back from 9 digits
    for (int n = 1; n < enoughDigits; ++n) {
        Decimal nearest = nearestWithDigits(magnitude, n);
        if (readsBackAs(nearest.cText(), magnitude))
            return nearest;
        Decimal other = nearest;
        if (valueOf(nearest) < magnitude)
            ++other.digits;
        else if (--other.digits == 0)
            continue;
        if (readsBackAs(other.cText(), magnitude))
            return other;
    }
    return nearestWithDigits(magnitude, enoughDigits);
}

// The significant digits of a C-syntax number text: 3 in "123000" and in
// "0.00123".
int significantDigits(std::string_view text)
{
    text = text.substr(0, text.find('e'));
    const std::size_t first = text.find_first_of("123456789");
    if (first == std::string_view::npos)
        return 0;
    const std::string_view digits = text.substr(first, text.find_last_of("123456789") - first + 1);
    return int(digits.size() - (digits.find('.') == std::string_view::npos ? 0 : 1));
}

// Whether a decimal of at most n digits could lie within 2^-64 of an end of
// the value's rounding interval (a midpoint to a neighbouring float, exact
// in double), where the conversion's two roundings, to extended and then
// to single precision, may decide otherwise than one correct rounding. Such
// a decimal is within half a unit of the end's double, so the end's shortest
// text would have at most n digits too.
bool nearAnEnd(float magnitude, int n)
{
    const double below = std::nextafter(magnitude, 0.0f);
    const double above = std::isfinite(std::nextafter(magnitude, INFINITY))
                             ? double(std::nextafter(magnitude, INFINITY))
                             : 2.0 * magnitude - below; // past the largest float the gap stays the same
    for (const double end : {(magnitude + below) / 2, (magnitude + above) / 2}) {
        char buffer[32];
        const char* last = std::to_chars(buffer, buffer + sizeof buffer, end).ptr;
        if (significantDigits(std::string_view(buffer, last - buffer)) <= n)
            return true;
    }
    return false;
}

} // namespace

std::string numberCellText(float value, char separator)
{
    if (value == 0 || !std::isfinite(value))
        return inCellSyntax(shortestCText(value), separator);
    // The correctly rounded shortest text reads back through the conversion
    // too, and none shorter does, unless it lies at an end of the interval.
    const float magnitude = std::fabs(value);
    std::string text = shortestCText(magnitude);
    if (nearAnEnd(magnitude, significantDigits(text))) {
        // Up to 9 digits a decimal has a double of its own whose shortest
        // text is that decimal again, laid out as to_chars would the float.
        // Of two texts as short, the correctly rounded one stays, as a large
        // whole number keeps all its digits.
        const Decimal fewestDigits = shortestReadingBack(magnitude);
        const std::string searched = shortestCText(valueOf(fewestDigits));
        if (searched.size() < text.size() || !readsBackAs(text, magnitude))
            text = searched;
    }
    return inCellSyntax((std::signbit(value) ? "-" : "") + text, separator);
}

std::string numberCellText(double value, char separator)
{
    return inCellSyntax(shortestCText(value), separator);
}

std::string numberCellText(std::int64_t value, char separator)
{
    return inCellSyntax(shortestCText(value), separator);
}
