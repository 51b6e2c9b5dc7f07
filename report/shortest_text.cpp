/*
 * Formats numbers with std::to_chars, which gives the shortest text that reads back to the same
 * value, independent of locale. Cell text is derived from that; only the instantiations listed
 * below exist.
 */
#include "report/shortest_text.h"

#include <charconv>
#include <cstdint>

#include "input/shortest_cell_text.h"

template <typename Number>
std::string shortestText(Number value)
{
    char buffer[32];
    // The string ends where to_chars's returned pointer stops.
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

template <typename Number>
std::string numberCellText(Number value, char separator)
{
    return cellTextLayout(shortestText(value), separator);
}

template std::string shortestText(float);
template std::string shortestText(double);
template std::string shortestText(std::int64_t);
template std::string shortestText(std::uint32_t);
template std::string numberCellText(double, char);
