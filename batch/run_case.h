#pragma once

#include "batch/case_settings.h"
#include "report/run_record.h"

// Runs the calculate command on its own copy of the cells, with its own
// chart and label (and analysis, given a band), so that cases can run side
// by side on several threads. A reported error is kept in the record, not
// thrown.
RunRecord runCase(const CaseSettings& settings);
