/*
 * Writes a double rounded to five significant digits, with trailing zeros dropped, either plain or
 * with an E exponent, using the caller's separator.
 */
#include "calc/significant_text.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

constexpr int digits = 5;
// Plain decimals from 10^-4 up to below 10^5, as printf's %g chooses.
constexpr int lowestPlainExponent = -4;

} // namespace

std::string significantText(double value, char separator)
{
    if (value == 0)
        return "0";
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1).ptr;
    const std::string_view text(buffer, end - buffer); // [-]d.dddde±xx
    const bool negative = text[0] == '-';
    const std::string_view mantissa = text.substr(negative, text.find('e') - negative);
    int exponent = 0;
    const char* exponentStart = text.data() + text.find('e') + 1;
    std::from_chars(exponentStart + (*exponentStart == '+'), end, exponent);

    // The mantissa without its point. Stripping zeros never empties it, because its first digit is
    // not 0 for a nonzero value.
    std::string kept = std::string(1, mantissa[0]) + std::string(mantissa.substr(2));
    kept.erase(kept.find_last_not_of('0') + 1);
    std::string out = negative ? "-" : "";
    if (exponent < lowestPlainExponent || exponent >= digits) {
        out += kept.substr(0, 1);
        if (kept.size() > 1)
            out += separator + kept.substr(1);
        return out + "E" + std::to_string(exponent);
    }
    // A negative exponent puts -exponent-1 zeros after the separator: 0.0012345 (exponent -3)
    // gives 0,0012345 with a comma.
    if (exponent < 0)
        return out + "0" + separator + std::string(-exponent - 1, '0') + kept;
    // Pads to the integer digits: 100 keeps only 1, padded to 100, and 12.5 keeps 125, split into
    // 12 and 5.
    kept.resize(std::max<std::size_t>(kept.size(), exponent + 1), '0');
    out += kept.substr(0, exponent + 1);
    if (kept.size() > std::size_t(exponent) + 1)
        out += separator + kept.substr(exponent + 1);
    return out;
}
