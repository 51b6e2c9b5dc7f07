#pragma once

#include <functional>
#include <string>
#include <vector>

#include "batch/case_settings.h"

// A key a batch line may hold and what its text sets in a case's settings.
struct BatchKey {
    std::string name;
    // The command-line option that sets the same: what a mistaken key most
    // likely means, in any letter case.
    std::string optionName;
    std::function<void(CaseSettings& settings, const std::string& text)> set;
};

// The keys in the order the messages list them: the cells, a0 … b3, dt, T.
const std::vector<BatchKey>& batchKeys();
