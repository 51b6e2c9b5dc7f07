#pragma once

// How a run is printed besides the record itself.
struct OutputOptions {
    bool withSeries = true; // false: JSON leaves the series out (--no-series)
};
