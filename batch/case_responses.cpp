/*
 * Reduces case records to what the responses picture needs and gathers them: caseResponse sorts a
 * case as unstable, failed or drawn and, for a drawn one, keeps its cells and its plotted and
 * exact points as floats. GatheredResponses::add keeps drawn cases up to maxDrawnResponses and
 * counts the rest, and picture, called once on an rvalue, names and colours the kept ones.
 */
#include "batch/case_responses.h"

#include "input/number_conversion.h"
#include "input/words.h"

namespace {

std::vector<ResponsePoint> pointsOf(const std::vector<SeriesPoint>& points)
{
    std::vector<ResponsePoint> kept;
    kept.reserve(points.size());
    for (const SeriesPoint& p : points)
        kept.push_back({float(p.x), float(p.y)});
    return kept;
}

// The exact response at each plotted point's time.
std::vector<ResponsePoint> exactPointsOf(const std::vector<SeriesPoint>& plotted, const std::vector<double>& exact)
{
    std::vector<ResponsePoint> kept;
    kept.reserve(plotted.size());
    // Stops at the shorter list, so plotted points without an exact value are dropped from the
    // end.
    for (std::size_t i = 0; i < plotted.size() && i < exact.size(); ++i)
        kept.push_back({float(plotted[i].x), float(exact[i])});
    return kept;
}

} // namespace

CaseResponse caseResponse(const CaseRecord& record)
{
    const RunRecord& run = record.run;
    CaseResponse response{CaseResponse::Shown::drawn, record.line, {}, {}, {}};
    // Checked before the errors, so an unstable case that also failed counts as unstable.
    if (run.stability == Stability::unstable) {
        response.shown = CaseResponse::Shown::unstable;
        return response;
    }
    if (record.inputError || run.error) {
        response.shown = CaseResponse::Shown::failed;
        return response;
    }
    // The typed transfer-function text is kept beside the cells so differenceNames can tell cases
    // apart by it.
    response.cells = {run.cells, run.transferFunction ? std::optional(run.transferFunction->text) : std::nullopt};
    const std::vector<SeriesPoint>& plotted = run.chart.series[series::response].points();
    response.euler = pointsOf(plotted);
    if (run.analysis)
        response.exact = exactPointsOf(plotted, run.analysis->exactAtPlotted);
    return response;
}

void GatheredResponses::add(CaseResponse response)
{
    switch (response.shown) {
    case CaseResponse::Shown::failed:
        ++leftOut_.failed;
        return;
    case CaseResponse::Shown::unstable:
        ++leftOut_.unstable;
        return;
    case CaseResponse::Shown::drawn:
        break;
    }
    // Once the cap is reached, later drawn cases only add to beyondMost, so the earliest cases are
    // the ones shown.
    if (std::int64_t(drawn_.size()) == maxDrawnResponses)
        ++leftOut_.beyondMost;
    else
        drawn_.push_back(std::move(response));
}

ResponsesPicture GatheredResponses::picture(std::optional<Cell> swept, char separator) &&
{
    std::vector<CaseCells> cells;
    // Index i of cells, names and drawn_ refers to the same case throughout.
    for (CaseResponse& response : drawn_)
        cells.push_back(std::move(response.cells));
    const std::vector<std::string> names = differenceNames(cells, separator);

    ResponsesPicture shown{{}, swept ? cellName(*swept) : words::batchLineNumber, leftOut_, separator};
    for (std::size_t i = 0; i < drawn_.size(); ++i) {
        CaseResponse& response = drawn_[i];
        const std::string number = std::to_string(response.number);
        // An empty difference name means nothing sets the case apart, so it falls back to a label
        // filled with its number.
        std::string name = names[i].empty() ? words::filled(swept ? words::sweepCase : words::batchLine, {number})
                                            : names[i];
        // The case ran, so its cells read.
        const double colourValue =
            swept ? convertCellText(cells[i].cells.text(*swept), separator) : double(response.number);
        shown.responses.push_back({std::move(name), colourValue, std::move(response.euler), std::move(response.exact)});
    }
    return shown;
}
