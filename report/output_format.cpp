/*
 * Maps each --format name to a writer that turns a finished RunRecord into stdout text, with an
 * optional batch form and help text. Text output gives the label, the title's second line, every
 * result field that has a text label, and any padding note, then the analysis. Csv writes the
 * response series point by point, and json hands the run to runJson. outputFormatNamed searches
 * the same table that outputFormats returns, so a new row adds a format to both, and the first row
 * is the default.
 */
#include "report/output_format.h"

#include "calc/series_index.h"
#include "input/words.h"
#include "report/analysis_text.h"
#include "report/run_json.h"
#include "report/result_fields.h"
#include "report/shortest_text.h"

namespace {

// Text and csv hold results only, and a run that reported an error has none;
// its analysis still tells what it can without them. A lower order's
// padding is told beside the results, as what the title's coefficients are.
std::string textOutput(const RunRecord& run, const OutputOptions&)
{
    std::string out;
    if (!run.error) {
        out = run.label.text + "\n" + run.chart.title[1] + "\n";
        for (const ResultField& field : resultFields())
            if (field.textLabel)
                out += std::string(field.textLabel) + ": " + shownText(field.read(run), run.separator) + "\n";
        if (run.transferFunction && run.transferFunction->padding)
            out += words::filled(words::lowerOrderPadded,
                                 {paddingFactorText(*run.transferFunction->padding, run.separator)}) + "\n";
    }
    // The analysis is printed whether or not the run reported an error, so an error leaves only
    // this part.
    if (run.analysis)
        out += analysisText(*run.analysis, run.separator);
    return out;
}

std::string csvOutput(const RunRecord& run, const OutputOptions&)
{
    if (run.error)
        return {};
    // Precondition: exactAtPlotted must hold one entry for each plotted point, because it is
    // indexed by i below.
    const std::vector<SeriesPoint>& points = run.chart.series[series::response].points();
    std::string out = run.analysis ? "t,y,exact\n" : "t,y\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Both coordinates are converted to float before printing, so the text is the shortest
        // form of the single-precision value rather than of a wider one.
        out += shortestText(float(points[i].x)) + "," + shortestText(float(points[i].y));
        if (run.analysis)
            out += "," + shortestText(run.analysis->exactAtPlotted[i]);
        out += "\n";
    }
    return out;
}

std::string jsonOutput(const RunRecord& run, const OutputOptions& options)
{
    // Passing no line number leaves the "line" key out of the object.
    return jsonText(runJson(run, options, std::nullopt)) + "\n";
}

const OutputFormat formats[] = {
    {"text", textOutput, nullptr, "the label, the title's second line and any analysis; only the analysis after an error"},
    {"json", jsonOutput, &jsonBatch,
     "cells, error, results, series, label, title and any analysis; a batch: one line a case"},
    {"csv", csvOutput, &csvBatch,
     "the response as t,y (t,y,exact with --analysis); nothing on an error; a batch: one summary row a case"},
};

} // namespace

std::span<const OutputFormat> outputFormats()
{
    return formats;
}

const OutputFormat* outputFormatNamed(std::string_view name)
{
    // Exact, case-sensitive match; an unknown name returns null.
    for (const OutputFormat& format : formats)
        if (name == format.name)
            return &format;
    return nullptr;
}
