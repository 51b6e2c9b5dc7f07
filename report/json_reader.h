#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// A whole number as its decimal digits, "-" first if negative: an integer
// of any length keeps all of them, and a decimal that is whole within 64
// bits (3.0, 1e15) is written out in full.
struct JsonWhole {
    std::string digits;
    bool operator==(const JsonWhole&) const = default;
};

// Any value that is neither a string nor a number.
struct JsonOther {
    bool operator==(const JsonOther&) const = default;
};

// A member's value as a flat reader sees it.
using JsonScalar = std::variant<std::string, JsonWhole, double, JsonOther>;

// What one line of JSON holds at its top level.
struct JsonObjectLine {
    // Why the line is not JSON, in words a person writing it knows, and the
    // byte offset: "a key not in double quotes: write \"tf\" at offset 2".
    std::optional<std::string> syntaxError;
    bool isObject = false; // the line is an object, not an array
    // The object's members in the line's order, a key given twice as often
    // as it is given; a nested value is JsonOther, unread.
    std::vector<std::pair<std::string, JsonScalar>> members;
};

// Reads one JSON text, which must be an object or an array, as the flat
// object of a batch line. Holds nothing of what lies nested, however deep.
JsonObjectLine readJsonObjectLine(std::string_view text);
