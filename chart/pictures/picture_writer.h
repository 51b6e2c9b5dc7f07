#pragma once

#include "chart/painting.h"
#include "chart/pictures/picture_request.h"

#include <string>
#include <vector>

// Paints the picture with the chart's font into the format the request
// names and writes it, replacing the file only once the picture is whole
// (PictureFile). Needs a GUI application object. Throws PictureError with
// the reason when the file cannot be written, the file left as it was;
// nothing else reaches stderr.
void writePicture(const Painting& painting, const PictureRequest& request);

// The formats writePicture writes, as stepresponse_picture_formats lists
// them.
std::vector<std::string> pictureFormats();
