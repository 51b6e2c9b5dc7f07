#pragma once

#include <string>
#include <vector>

#include "report/run_record.h"

// What stderr says of a single calculation, a line each: its error, with
// the option of the cell it could not read and, where that text reads as a
// number with the other decimal separator, how to give that one; why a
// calculation that stopped on a3 = 0 did; and, after a run, that a
// numerator of 0 gives a response of 0 throughout. The outputs keep the
// error as it is.
std::vector<std::string> runMessages(const RunRecord& record);
