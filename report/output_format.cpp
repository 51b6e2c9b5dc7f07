#include "report/output_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>

#include "report/analysis_json.h"
#include "report/analysis_text.h"
#include "report/batch_output.h"

template <typename Number>
QByteArray shortestText(Number value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QByteArray(buffer, end - buffer);
}

template QByteArray shortestText(float);
template QByteArray shortestText(double);

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// "#rrggbb", as colours are written on the web.
QString colourName(Colour colour)
{
    return QStringLiteral("#%1").arg(rgbOf(colour), 6, 16, QLatin1Char('0'));
}

template <typename T>
QJsonValue orNull(const std::optional<T>& value)
{
    return value ? QJsonValue(double(*value)) : QJsonValue(QJsonValue::Null);
}

// Text and csv hold results only, and a run that reported an error has none;
// its analysis still tells what it can without them.
QByteArray textOutput(const RunRecord& run)
{
    QByteArray out;
    if (!run.error)
        out = (qText(run.label.caption) + "\n" + qText(run.chart.title[1]) + "\n").toUtf8();
    if (run.analysis)
        out += analysisText(*run.analysis, run.separator);
    return out;
}

QByteArray csvOutput(const RunRecord& run)
{
    if (run.error)
        return {};
    const std::vector<SeriesPoint>& points = run.chart.series[series::response].points();
    QByteArray out = run.analysis ? "t,y,exact\n" : "t,y\n";
    for (std::size_t i = 0; i < points.size(); ++i) {
        out += shortestText(float(points[i].x)) + "," + shortestText(float(points[i].y));
        if (run.analysis)
            out += "," + shortestText(run.analysis->exactAtPlotted[i]);
        out += "\n";
    }
    return out;
}

QJsonArray seriesJson(const RecordedChart& chart)
{
    QJsonArray allSeries;
    for (const PointSeries& points : chart.series) {
        QJsonArray seriesPoints;
        for (const SeriesPoint& p : points.points())
            seriesPoints.append(QJsonArray{p.x, p.y, colourName(p.colour)});
        allSeries.append(seriesPoints);
    }
    return allSeries;
}

QByteArray jsonOutput(const RunRecord& run)
{
    return runJson(run) + "\n";
}

} // namespace

QByteArray runJson(const RunRecord& run, const QJsonObject& extra)
{
    QJsonObject cells;
    for (int i = 0; i < cellCount; ++i)
        cells[cellName(static_cast<Cell>(i))] = qText(run.cells.texts[i]);

    const CalculationResult& r = run.result;
    QJsonObject root{
        {"cells", cells},
        {"error", run.error ? QJsonValue(qText(*run.error)) : QJsonValue(QJsonValue::Null)},
        {"plot_interval", orNull(r.plotInterval)},
        {"upper", orNull(r.upper)},
        {"lower", orNull(r.lower)},
        {"ts", orNull(r.settlingTime)},
        {"t_end", orNull(r.endTime)},
        {"label", qText(run.label.caption)},
        {"title", QJsonArray{qText(run.chart.title[0]), qText(run.chart.title[1])}},
    };
    if (run.withSeries)
        root.insert("series", seriesJson(run.chart));
    for (auto it = extra.begin(); it != extra.end(); ++it)
        root.insert(it.key(), it.value());
    QByteArray out = QJsonDocument(root).toJson(QJsonDocument::Compact);
    // Appended, so that the analysis keeps its keys in order and its numbers exact.
    if (run.analysed)
        out.insert(out.size() - 1, ",\"analysis\":" + analysisJson(run.analysis));
    return out;
}

const std::array<OutputFormat, 3> outputFormats{{
    {"text", textOutput, nullptr, "the label, the title's second line and any analysis; nothing on an error"},
    {"json", jsonOutput, &jsonBatch, "cells, error, results, series, label, title and any analysis; a batch: one line a case"},
    {"csv", csvOutput, &csvBatch, "the response as t,y (t,y,exact with --analysis); nothing on an error; a batch: one summary row a case"},
}};
