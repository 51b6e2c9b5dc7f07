#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "report/run_record.h"

// A result value as the outputs take it: none, a count, a single- or
// double-precision value, a truth or a word (csv's "marginal").
using FieldValue = std::variant<std::monostate, std::uint32_t, float, double, bool, const char*>;

// One value of a run's result, and where each output shows it; a null name
// leaves it out of that output.
struct ResultField {
    const char* jsonKey;   // a key of the run's JSON object
    const char* csvColumn; // a column of a batch's csv summary, after the cells and the error
    const char* textLabel; // a line "label: value" of the text output, after the title's
    FieldValue (*read)(const RunRecord& run);
};

// The result values, in the order of the csv columns.
std::span<const ResultField> resultFields();

// A value as csv writes it: empty for none, a number as its shortest text.
std::string csvText(const FieldValue& value);

// A value as the text output shows it, with the separator: a
// single-precision value in the window's format, a double-precision one
// with five significant digits as the analysis shows it; "нет" for none.
std::string shownText(const FieldValue& value, char separator);
