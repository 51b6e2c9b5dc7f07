/*
 * Writes numbers as JSON: non-finite values become null and exact wholes become integers.
 * jsonShortestNumber routes a float through its shortest text before jsonNumber. jsonText dumps a
 * value compactly.
 */
#include "report/json.h"

#include <cmath>
#include <cstdint>
#include <charconv>

#include "report/shortest_text.h"

Json jsonNumber(double value)
{
    if (!std::isfinite(value))
        return nullptr;
    constexpr double wholeLimit = 0x1p53;
    // Negative zero stays a double so its sign survives; 3.0 becomes the integer 3.
    if (value == std::trunc(value) && std::fabs(value) < wholeLimit && !(value == 0 && std::signbit(value)))
        return std::int64_t(value);
    return value;
}

Json jsonShortestNumber(float value)
{
    const std::string text = shortestText(value);
    double decimal = 0;
    std::from_chars(text.data(), text.data() + text.size(), decimal);
    return jsonNumber(decimal);
}

std::string jsonText(const Json& value)
{
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}
