#include "cli/chart_picture.h"

#include <QFile>
#include <QImageWriter>

#include "chart/auto_scale.h"
#include "chart/chart_image.h"
#include "cli/write_error.h"

QList<QByteArray> pictureFormats()
{
    return QImageWriter::supportedImageFormats();
}

namespace {

ComparisonCurve exactCurve(const std::vector<SeriesPoint>& response, const Analysis& analysis)
{
    ComparisonCurve curve{{}, "Эйлер", "Точное решение"};
    for (std::size_t i = 0; i < response.size(); ++i)
        curve.points.add({response[i].x, analysis.exactAtPlotted[i], colours::grey});
    return curve;
}

} // namespace

void writeChartPicture(const RecordedChart& chart, const std::optional<Analysis>& analysis, char separator,
                       const PictureRequest& picture)
{
    ChartContent content;
    static_cast<RecordedChart&>(content) = chart;
    content.decimalSeparator = separator;
    if (analysis)
        content.comparison = exactCurve(chart.series[series::response].points(), *analysis);
    const QImage image = chartImage(content, autoScaledView(content.series), picture.size);
    writePicture(image, picture);
}

void writePicture(const QImage& image, const PictureRequest& picture)
{
    const auto fail = [&](const QString& reason) {
        throw WriteError(QStringLiteral("cannot write %1: %2").arg(picture.file, reason).toStdString());
    };
    QFile file(picture.file);
    if (!file.open(QIODevice::WriteOnly))
        fail(file.errorString());
    QImageWriter writer(&file, picture.format);
    if (!writer.write(image))
        fail(writer.errorString());
    // The writer does not see a failed write: the data may still be buffered.
    if (!file.flush())
        fail(file.errorString());
}
