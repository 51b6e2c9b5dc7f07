#pragma once

#include <cstdint>
#include <optional>

#include "report/json.h"
#include "report/result_fields.h"
#include "report/run_record.h"

// What a run's JSON holds besides the run itself.
struct RunJsonExtras {
    bool withSeries = true;            // false: the series are left out (--no-series)
    std::optional<std::int64_t> line; // a batch's line number
};

// The object --format json prints for a run: the cells, the error, the
// result fields that have a JSON key, the label, the title, the series,
// the extras, keys in alphabetical order, and last any analysis.
Json runJson(const RunRecord& run, const RunJsonExtras& extras);

// A result field's value as JSON.
Json fieldJson(const FieldValue& value);
