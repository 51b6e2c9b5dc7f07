#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/recorded_chart.h"
#include "chart/picture_request.h"
#include "chart/sweep_data.h"

// The chart as the window would show it: the recorded series and title,
// the separator of its tick labels, and the exact response at each plotted
// point's time when there is one to draw under the Euler curve.
struct ChartPicture {
    const RecordedChart& chart;
    char separator;
    const std::vector<double>* exact;
};

// The formats a picture can be written in, each named as a file suffix: the
// raster formats that hold any size in full colour (png, jpg, bmp, ... as
// far as the installed image plugins write them), then svg and pdf.
std::vector<std::string> pictureFormats();

// Each draws its picture and writes it as the request asks, without a
// display. The reason when the file cannot be written, in one line naming
// it; nothing on success, and nothing reaches stderr.
std::optional<std::string> writeChartPicture(const ChartPicture& picture, const PictureRequest& request);
std::optional<std::string> writeSweepPicture(const SweepPicture& picture, const PictureRequest& request);
