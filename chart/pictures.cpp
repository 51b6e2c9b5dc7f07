/*
 * Entry points that turn a recorded chart or a sweep into a picture file. Each builds its painting
 * inside written(), which sets up the offscreen GUI object first and turns a PictureError into its
 * message.
 */
#include "chart/pictures.h"

#include "chart/auto_scale.h"
#include "chart/offscreen_gui.h"
#include "chart/picture_error.h"
#include "chart/picture_writer.h"
#include "chart/sweep_picture.h"

namespace {

// Pairs each response point's time with the exact value of the same index, so exact must hold at
// least as many values as response has points.
ComparisonCurve exactCurve(const std::vector<SeriesPoint>& response, const std::vector<double>& exact)
{
    ComparisonCurve curve{{}, "Эйлер", "Точное решение"};
    for (std::size_t i = 0; i < response.size(); ++i)
        curve.points.add({response[i].x, exact[i], colours::grey});
    return curve;
}

// Runs the writing with the GUI application object it needs; a picture
// that cannot be written gives its reason.
template <typename Write>
std::optional<std::string> written(const PictureRequest& request, Write write)
{
    // Made before write() runs and kept until it returns, since the painting needs it. Only
    // PictureError becomes a reason; any other exception passes on to the caller.
    const OffscreenGui gui(request.creator);
    try {
        write();
    } catch (const PictureError& e) {
        return e.what();
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> writeChartPicture(const ChartPicture& picture, const PictureRequest& request)
{
    return written(request, [&] {
        ChartContent content;
        static_cast<RecordedChart&>(content) = picture.chart;
        content.decimalSeparator = picture.separator;
        if (picture.exact)
            content.comparison = exactCurve(picture.chart.series[series::response].points(), *picture.exact);
        // Fitted to the recorded series alone, so the comparison curve never widens the view.
        const ViewRange view = autoScaledView(content.series);
        writePicture(chartPainting(content, view, {request.width, request.height}), request);
    });
}

std::optional<std::string> writeSweepPicture(const SweepPicture& picture, const PictureRequest& request)
{
    return written(request, [&] { writePicture(sweepPainting(picture, {request.width, request.height}), request); });
}
