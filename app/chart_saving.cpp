/*
 * Saves the chart widget into a file. It describes the picture from the widget's size, pixel ratio
 * and title, paints the content within the widget's current view range, and hands both to the
 * picture writer. A PictureError becomes a SaveError that names the file.
 */
#include "app/chart_saving.h"

#include "chart/pictures/picture_error.h"
#include "chart/pictures/picture_writer.h"
#include "chart/response/chart_image.h"
#include "chart/response/chart_widget.h"
#include "input/words.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

void saveChart(const ChartWidget& chart, const ChartFile& file)
{
    const PictureRequest request{QFile::encodeName(file.path).toStdString(),
                                 file.format,
                                 chart.width(),
                                 chart.height(),
                                 QCoreApplication::applicationName().toStdString(),
                                 chart.devicePixelRatioF(),
                                 pictureTitle(chart.content())};
    const ViewRange view = chart.viewRange();
    try {
        writePicture(chartPainting(chart.content(), view, chart.size()), request);
    } catch (const PictureError& e) {
        // The message shows the path with the platform's separators.
        throw SaveError(words::filled(words::cannotSave, {QDir::toNativeSeparators(file.path).toStdString(), e.reason()}));
    }
}
