#pragma once

#include <string>

#include "analysis/analysis.h"

// The analysis as lines of text, each number as the window writes it.
std::string analysisText(const Analysis& analysis, char separator);
