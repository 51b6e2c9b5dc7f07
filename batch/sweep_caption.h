#pragma once

#include <string>
#include <vector>

#include "batch/case_settings.h"
#include "batch/sweep_grid.h"

// A sweep picture's caption, which says what system was swept: the cells
// the sweeps leave as the base has them, "a1=3", an empty one with its
// default; a transfer function's text as typed in place of the eight
// coefficient cells it wrote.
std::vector<std::string> sweepCaption(const CaseSettings& base, const std::vector<SweepGrid>& sweeps);
