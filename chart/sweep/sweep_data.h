#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/decimal_separator.h"

// What a sweep's picture shows, as plain data: the batch gathers it, the
// painting draws it.

// How one case of a sweep ended; an unstable system whatever its run did.
enum class SweepOutcome { Settled, NotSettled, Failed, Unstable };

struct SweepSample {
    SweepOutcome outcome = SweepOutcome::Failed;
    // The calculation's settling time when it has one (settled or not).
    std::optional<double> settlingTime;
};

// One swept cell and its grid of values.
struct SweepAxis {
    // The cell's name as the user wrote it: "a0".."b3", "dt", "T".
    std::string cell;
    // An ascending or descending grid of at least two values.
    std::vector<double> values;
    // The cell holds a time, in seconds.
    bool seconds = false;
};

// Everything a sweep's picture shows.
struct SweepPicture {
    // One or two.
    std::vector<SweepAxis> axes;
    // One per case; with two axes the case of values (i0, i1) is at
    // i0 * axes[1].values.size() + i1 (first axis outer).
    std::vector<SweepSample> samples;
    // The decimal separator of the tick labels, as the chart uses it.
    char separator = defaultDecimalSeparator;
    // Which system it is, in a line of its own above the legend: the cells
    // that stay fixed ("a1=3"), or the transfer function as typed and the
    // fixed times. UTF-8.
    std::vector<std::string> caption{};
};
