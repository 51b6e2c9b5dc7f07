#include "report/shortest_text.h"

#include <charconv>
#include <cstdint>

template <typename Number>
std::string shortestText(Number value)
{
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

template <typename Number>
std::string numberCellText(Number value, char separator)
{
    std::string text = shortestText(value);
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

template std::string shortestText(float);
template std::string shortestText(double);
template std::string shortestText(std::int64_t);
template std::string shortestText(std::uint32_t);
template std::string numberCellText(float, char);
template std::string numberCellText(double, char);
