#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/case_settings.h"

// A key a batch line may hold and what its text sets in a case's settings.
struct BatchKey {
    // Which coefficient cells the key writes: one that writes them all
    // cannot share a line with one that writes one of them.
    enum class Coefficients { none, one, all };

    std::string name;
    // The command-line option that sets the same: what a mistaken key most
    // likely means, in any letter case.
    std::string optionName;
    Coefficients coefficients;
    // Sets the text, or says why it cannot: the line's input error.
    std::function<std::optional<std::string>(CaseSettings& settings, const std::string& text)> set;
};

// The keys in the order the messages list them: the cells, a0 … b3, dt, T,
// then tf.
const std::vector<BatchKey>& batchKeys();
