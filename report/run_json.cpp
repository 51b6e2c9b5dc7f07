/*
 * Builds the JSON object for one run from its record: cells, error, the result fields that have a
 * JSON key, label and title, plus series, batch line and transfer function as present. Members are
 * collected in a std::map and copied by sortedObject in the map's key order, which gives the
 * alphabetical keys. The analysis is added only after that copy, so it comes last.
 */
#include "report/run_json.h"

#include <map>
#include <string>

#include "chart/palette.h"
#include "report/analysis_json.h"
#include "report/result_fields.h"

namespace {

// An object with its keys in alphabetical order, as the run's objects have
// always had them.
Json sortedObject(std::map<std::string, Json> members)
{
    Json object = Json::object();
    for (auto& [key, value] : members)
        object[key] = std::move(value);
    return object;
}

Json cellsJson(const CellTexts& cells)
{
    std::map<std::string, Json> members;
    for (int i = 0; i < cellCount; ++i)
        members[cellName(static_cast<Cell>(i))] = cells.texts[i];
    return sortedObject(std::move(members));
}

// Each point with its series' colour, as a picture would draw it.
Json seriesJson(const RecordedChart& chart)
{
    Json all = Json::array();
    for (int i = 0; i < series::count; ++i) {
        // One colour per series index, repeated on every point as the third element of [x, y,
        // colour].
        const std::string colour = palette::seriesColours[i].webText();
        Json points = Json::array();
        for (const SeriesPoint& p : chart.series[i].points())
            points.push_back({jsonNumber(p.x), jsonNumber(p.y), colour});
        all.push_back(std::move(points));
    }
    return all;
}

// The text the coefficient cells were written from, and the c of each
// factor (p + c) that padded a lower order, or null.
Json transferFunctionJson(const TypedTransferFunction& typed)
{
    // A transfer function without padding writes "padding": null rather than leaving the key out.
    Json padding = nullptr;
    if (typed.padding) {
        Json factors = Json::array();
        for (const float c : typed.padding->c)
            factors.push_back(jsonShortestNumber(c));
        padding = {{"c", std::move(factors)}};
    }
    return {{"text", typed.text}, {"padding", std::move(padding)}};
}

} // namespace

Json fieldJson(const FieldValue& value)
{
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_floating_point_v<T>)
                return jsonNumber(double(v));
            else
                return v;
        },
        value);
}

Json runJson(const RunRecord& run, const OutputOptions& options, std::optional<std::int64_t> line)
{
    std::map<std::string, Json> members;
    members["cells"] = cellsJson(run.cells);
    // The key is always present, null when the run reported no error.
    members["error"] = run.error ? Json(*run.error) : Json(nullptr);
    for (const ResultField& field : resultFields())
        if (field.jsonKey)
            members[field.jsonKey] = fieldJson(field.read(run));
    members["label"] = run.label.text;
    members["title"] = {run.chart.title[0], run.chart.title[1]};
    // --no-series drops the whole key rather than writing an empty array.
    if (options.withSeries)
        members["series"] = seriesJson(run.chart);
    if (line)
        members["line"] = *line;
    if (run.transferFunction)
        members["tf"] = transferFunctionJson(*run.transferFunction);
    Json object = sortedObject(std::move(members));
    // This tests analysed (--analysis given), not whether analysis holds a value, so a run that
    // asked for analysis gets the key even when its analysis is empty.
    if (run.analysed)
        object["analysis"] = analysisJson(run.analysis);
    return object;
}
