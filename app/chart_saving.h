#pragma once

#include "app/chart_file.h"

#include <stdexcept>

class ChartWidget;

// The chart could not be saved: "Не удалось сохранить FILE: REASON".
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Writes the chart as the widget shows it (its view, its comparison curve,
// characteristic points and pinned tips) through the picture writer,
// painted as the command line's pictures are: a raster picture at the
// widget's size in the screen's pixels, like the clipboard copy, a vector
// one at its size, titled with the chart's title. Throws SaveError.
void saveChart(const ChartWidget& chart, const ChartFile& file);
