#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

#include "calc/analysis/analysis.h"
#include "calc/recorded_chart.h"
#include "chart/chart_size.h"

// A picture of the chart to write: where, in which of pictureFormats(), and
// how big.
struct PictureRequest {
    QString file;
    QByteArray format;
    QSize size = chartSize;
};

// The formats Qt can write, each named as a file suffix ("png", "jpg", ...).
QList<QByteArray> pictureFormats();

// Draws the recorded chart as the window would show it and writes it as the
// picture asks. Needs a GUI application object. Throws WriteError with the
// reason when the file cannot be written.
// With an analysis, the exact response is drawn under the Euler curve.
void writeChartPicture(const RecordedChart& chart, const std::optional<Analysis>& analysis, char separator,
                       const PictureRequest& picture);

// Writes the image as the picture asks. Throws WriteError with the reason
// when the file cannot be written.
void writePicture(const QImage& image, const PictureRequest& picture);
