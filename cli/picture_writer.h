#pragma once

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QString>

#include "chart/chart_image.h"
#include "chart/chart_size.h"

// A picture to write: where, in which of pictureFormats(), and how big, in
// pixels (a vector picture's pixel is 1/96 inch).
struct PictureRequest {
    QString file;
    QByteArray format;
    QSize size = chartSize;
};

// The formats a picture can be written in, each named as a file suffix: the
// raster formats Qt can write that hold any size in full colour (png, jpg,
// bmp, ...), then svg and pdf.
QList<QByteArray> pictureFormats();

// Paints the picture with the form's font into the format the request names
// and writes it. Needs a GUI application object. Throws WriteError with the
// reason when the file cannot be written; nothing else reaches stderr.
void writePicture(const Painting& painting, const PictureRequest& picture);
