#pragma once

#include "cli/cli_options.h"

// Runs the cases of --batch or --sweep on --jobs threads and prints each
// case's line in the order of the cases as soon as it and those before it
// are done; with a sweep and a picture request also draws the sweep. Returns
// the exit status; throws ReadError when the batch cannot be read (after
// printing the cases read before) and WriteError.
int runBatch(const CliOptions& options);
