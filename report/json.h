#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

// JSON as the outputs write it: an object keeps its keys in the order they
// were added.
using Json = nlohmann::ordered_json;

// A number: null where it is not finite, as JSON has no infinity or NaN; a
// whole number within 2^53 as an integer, which reads back the same.
Json jsonNumber(double value);

// None as null.
template <typename Number>
Json jsonNumber(const std::optional<Number>& value)
{
    return value ? jsonNumber(double(*value)) : Json(nullptr);
}

// A single-precision value as its own shortest text reads: 0.01, not the
// 0.009999999776482582 it widens to.
Json jsonShortestNumber(float value);

// The value as one line of compact JSON; bytes that are not UTF-8 become
// U+FFFD.
std::string jsonText(const Json& value);
