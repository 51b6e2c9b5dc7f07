#pragma once

#include "cli/cli_options.h"

// Runs the calculate command on the options' cells, prints the output in the
// chosen format and a reported error on stderr, and writes the picture if one
// is asked for. Returns the exit status; throws WriteError when the output or
// the picture cannot be written.
int runCalculation(const CliOptions& options);
