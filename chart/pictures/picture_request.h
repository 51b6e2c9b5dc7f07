#pragma once

#include <string>

#include "chart/response/chart_size.h"

// A picture to write: where, in which of the picture formats (named as a
// file suffix), and how big in pixels, each 1/96 inch. The creator is the
// program a pdf names. A raster picture has pixelRatio device pixels to
// each of them, as on a screen that scales, and says so in its dots per
// inch. The title is an svg's and a pdf's (a chart's is its chart's title).
struct PictureRequest {
    std::string file;
    std::string format;
    int width = chartWidth;
    int height = chartHeight;
    std::string creator;
    double pixelRatio = 1;
    std::string title{};
};
