#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "input/cell_texts.h"

// One case of a batch as read: its line (or number in a sweep) and its
// cells, or why the line is not a case.
struct CaseInput {
    std::int64_t line = 0;
    CellTexts cells;
    std::optional<std::string> inputError;
};

// Whether the line holds nothing but blanks: such lines are skipped.
bool isBlankLine(const std::string& text);

// A JSON Lines line as a case: an object whose keys are cell names and whose
// values are the cells' texts, or numbers meaning their shortest texts with
// the separator, on top of the base cells. Anything else gives the case an
// input error saying what is wrong. A key given twice counts with its last
// value, as most JSON readers take it.
CaseInput caseFromLine(std::int64_t line, const std::string& text, const CellTexts& base, char separator);
