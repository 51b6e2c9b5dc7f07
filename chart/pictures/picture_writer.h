#pragma once

#include "chart/painting.h"
#include "chart/pictures/pictures.h"

// Paints the picture with the chart's font into the format the request
// names and writes it. Needs a GUI application object. Throws PictureError
// with the reason when the file cannot be written; nothing else reaches
// stderr.
void writePicture(const Painting& painting, const PictureRequest& request);

// The formats writePicture writes, as stepresponse_picture_formats lists
// them.
std::vector<std::string> pictureFormats();
