#pragma once

#include <optional>

#include "analysis/analysis.h"
#include "report/json.h"

// The analysis as a JSON value, keys in a fixed order, null where a value
// is undefined; null as a whole when there is no analysis.
Json analysisJson(const std::optional<Analysis>& analysis);
