#pragma once

#include <cstdint>
#include <optional>

#include "report/json.h"
#include "report/output_options.h"
#include "report/result_fields.h"
#include "report/run_record.h"

// The object --format json prints for a run: the cells, the error, the
// result fields that have a JSON key, the label, the title, the series as
// the options say, a batch's line number, keys in alphabetical order, and
// last any analysis.
Json runJson(const RunRecord& run, const OutputOptions& options, std::optional<std::int64_t> line);

// A result field's value as JSON.
Json fieldJson(const FieldValue& value);
