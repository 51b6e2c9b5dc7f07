#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "batch/case_settings.h"

// One case of a batch as read: its line (or number in a sweep) and its
// settings, or why the line is not a case.
struct CaseInput {
    std::int64_t line = 0;
    CaseSettings settings;
    std::optional<std::string> inputError;
};

// Whether the line holds nothing but blanks: such lines are skipped.
bool isBlankLine(std::string_view text);

// A JSON Lines line as a case on top of the base settings: an object whose
// keys are batch keys (batch/batch_keys.h) and whose values are texts, or
// numbers meaning their shortest texts with the separator. Anything else
// gives the case an input error saying what is wrong, and so do a text its
// key refuses and a key that writes all coefficient cells ("tf") beside one
// that writes one of them, or one of them over base cells written by --tf.
// A key given twice
// counts with its last value, as most JSON readers take it.
CaseInput caseFromLine(std::int64_t line, const std::string& text, const CaseSettings& base);
