#pragma once

#include <optional>

#include "analysis/analysis.h"
#include "calc/recorded_chart.h"
#include "cli/picture_writer.h"

// Draws the recorded chart as the window would show it and writes it as the
// picture asks. Needs a GUI application object. Throws WriteError with the
// reason when the file cannot be written.
// With an analysis, the exact response is drawn under the Euler curve.
void writeChartPicture(const RecordedChart& chart, const std::optional<Analysis>& analysis, char separator,
                       const PictureRequest& picture);
