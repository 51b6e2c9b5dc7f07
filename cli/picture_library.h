#pragma once

#include <string>
#include <vector>

#include "chart/pictures/pictures.h"

// The picture library, loaded when first needed. Each throws WriteError
// when the library cannot be loaded or the picture cannot be written.
std::vector<std::string> pictureFormats();
void writeChartPicture(const ChartPicture& picture, const PictureRequest& request);
void writeSweepPicture(const SweepPicture& picture, const PictureRequest& request);
void writeResponsesPicture(const ResponsesPicture& picture, const PictureRequest& request);
