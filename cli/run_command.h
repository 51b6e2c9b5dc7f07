#pragma once

#include "cli/cli_options.h"

// Runs the calculation or the cases the options ask for, prints the output
// in the chosen format and the errors on stderr, and writes the picture if
// one is asked for. Returns the exit status; throws WriteError when the
// output or the picture cannot be written and ReadError when the batch
// cannot be read.
int runCommand(const CliOptions& options);
