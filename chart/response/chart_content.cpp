/*
 * Builds the comparison curve from the response's plotted times and a list of exact values, and
 * joins a multi-line title into one line.
 */
#include "chart/response/chart_content.h"

#include "input/words.h"

ComparisonCurve exactComparison(const PointSeries& response, const std::vector<double>& exact)
{
    ComparisonCurve curve{{}, words::eulerCurve, words::exactCurve};
    const std::vector<SeriesPoint>& plotted = response.points();
    // Pairs by index and stops at the shorter list, so extra exact values or extra plotted points
    // are dropped.
    for (std::size_t i = 0; i < plotted.size() && i < exact.size(); ++i)
        curve.points.add({plotted[i].x, exact[i]});
    return curve;
}

std::string pictureTitle(const RecordedChart& chart)
{
    std::string title;
    // Empty lines are skipped and the rest joined by single spaces; no lines, or only empty ones,
    // give an empty title.
    for (const std::string& line : chart.title)
        if (!line.empty())
            title += (title.empty() ? "" : " ") + line;
    return title;
}
