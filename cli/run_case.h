#pragma once

#include <optional>

#include "cli/cli_output.h"
#include "input/cell_texts.h"

// Runs the calculate command on its own copy of the cells, with its own
// chart and label (and analysis, given its band in percent), so that cases
// can run side by side on several threads. A reported error is kept in the
// record, not thrown.
RunRecord runCase(const CellTexts& cells, char separator, std::optional<double> analysisBand);
