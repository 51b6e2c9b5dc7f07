/*
 * Builds chart content from a recorded chart and adds the decimal separator. With an analysis it
 * also adds a grey curve of the exact response at the response series' x values. It then scales
 * the view to the series and paints the result into the requested picture.
 */
#include "cli/chart_picture.h"

#include "chart/auto_scale.h"

namespace {

// Pairs each response point's x with exactAtPlotted at the same index, so that vector must hold at
// least as many values as the response has points.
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
    // Assigns only the RecordedChart part of content; the other fields keep their defaults until
    // they are set below.
    static_cast<RecordedChart&>(content) = chart;
    content.decimalSeparator = separator;
    if (analysis)
        content.comparison = exactCurve(chart.series[series::response].points(), *analysis);
    // The view is scaled from content.series alone; the comparison curve does not widen it.
    const ViewRange view = autoScaledView(content.series);
    writePicture(chartPainting(content, view, picture.size), picture);
}
