#include "chart/pictures/pictures.h"

#include <exception>

#include "chart/pictures/offscreen_gui.h"
#include "chart/pictures/picture_writer.h"
#include "chart/pictures/qt_messages.h"
#include "chart/response/auto_scale.h"
#include "chart/response/chart_image.h"
#include "chart/responses/responses_picture.h"
#include "chart/sweep/sweep_picture.h"

// The entry points of the picture library. Nothing is thrown across them:
// the caller is another binary.

namespace {

// Runs the writing with the GUI application object it needs, Qt's
// messages held back from the tool's stderr; a picture that cannot be
// written gives its reason.
template <typename Write>
bool written(const PictureRequest& request, std::string& failure, Write write)
{
    const QtMessagesHeld messages;
    try {
        const OffscreenGui gui(request.creator);
        write();
        return true;
    } catch (const std::exception& e) {
        failure = e.what();
        return false;
    }
}

} // namespace

void stepresponse_picture_formats(std::vector<std::string>& formats)
{
    const QtMessagesHeld messages; // the image plugins' loader may have its say
    formats = pictureFormats();
}

bool stepresponse_chart_picture(const ChartPicture& picture, const PictureRequest& request, std::string& failure)
{
    return written(request, failure, [&] {
        ChartContent content;
        static_cast<RecordedChart&>(content) = picture.chart;
        content.decimalSeparator = picture.separator;
        if (picture.exact)
            content.comparison = exactComparison(picture.chart.series[series::response], *picture.exact);
        if (picture.characteristics)
            content.characteristics = *picture.characteristics;
        const ViewRange view = autoScaledView(content.series);
        PictureRequest titled = request;
        titled.title = pictureTitle(picture.chart);
        writePicture(chartPainting(content, view, {request.width, request.height}), titled);
    });
}

bool stepresponse_sweep_picture(const SweepPicture& picture, const PictureRequest& request, std::string& failure)
{
    return written(request, failure,
                   [&] { writePicture(sweepPainting(picture, {request.width, request.height}), request); });
}

bool stepresponse_responses_picture(const ResponsesPicture& picture, const PictureRequest& request,
                                    std::string& failure)
{
    return written(request, failure,
                   [&] { writePicture(responsesPainting(picture, {request.width, request.height}), request); });
}
