#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// Where a run of many cases stands.
struct ProgressFigures {
    std::int64_t done = 0;
    std::optional<std::int64_t> total; // none: not known (a batch from a pipe)
    std::chrono::duration<double> elapsed{};
    bool over = false;                 // the run has ended: no time is left to tell
};

// "1200 of 40000 cases, 3 %, 520 a second, 0:02 elapsed, 1:15 left", or
// without a total "1200 cases, 520 a second, 0:02 elapsed". The time left
// goes by the rate so far; neither is told before the first case is done.
std::string progressFigures(const ProgressFigures& figures);

// The terminal's line: a bar of the part done (when the total is known),
// then the figures, within `columns` less one, so that the cursor never
// wraps to a line of its own. The bar takes the room the figures leave, up
// to its full width, and goes where that is too little; where then the
// figures do not all fit, the elapsed time goes first, then the percentage,
// the rate and the time left, and the count is cut last. Plain ASCII: a
// byte a column.
std::string progressBarLine(const ProgressFigures& figures, int columns);
