#pragma once

#include <string>
#include <vector>

#include "calc/characteristic_points.h"
#include "calc/recorded_chart.h"
#include "chart/pictures/picture_request.h"
#include "chart/responses/responses_data.h"
#include "chart/sweep/sweep_data.h"

// The pictures the command line writes, drawn by a shared library apart
// from it (built from chart/pictures/): only a run that draws loads the
// library and Qt with it. The library is loaded from the package's own
// library folder (cli/picture_library.cpp) and called through the plain C
// names below, which take plain C++ data.

// The chart as the window would show it: the recorded series and title,
// the separator of its tick labels, the exact response at each plotted
// point's time when there is one to draw under the Euler curve, and the
// characteristic points when they are to be marked.
struct ChartPicture {
    const RecordedChart& chart;
    char separator;
    const std::vector<double>* exact;
    const CharacteristicPoints* characteristics = nullptr;
};

// What the library shows of itself, its one way in.
#define STEPRESPONSE_PICTURE_ENTRY [[gnu::visibility("default")]]

extern "C" {
// The formats a picture can be written in, each named as a file suffix: the
// raster formats that hold any size in full colour (png, jpg, bmp, ... as
// far as the installed image plugins write them), then svg and pdf.
STEPRESPONSE_PICTURE_ENTRY void stepresponse_picture_formats(std::vector<std::string>& formats);

// Each draws its picture and writes it as the request asks, without a
// display, and says whether it could. When not, `failure` holds the reason
// in one line naming the file; nothing reaches stderr.
STEPRESPONSE_PICTURE_ENTRY bool stepresponse_chart_picture(const ChartPicture& picture, const PictureRequest& request, std::string& failure);
STEPRESPONSE_PICTURE_ENTRY bool stepresponse_sweep_picture(const SweepPicture& picture, const PictureRequest& request, std::string& failure);
STEPRESPONSE_PICTURE_ENTRY bool stepresponse_responses_picture(const ResponsesPicture& picture, const PictureRequest& request,
                                                               std::string& failure);
}
