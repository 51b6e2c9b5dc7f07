/*
 * Turns a run record into what --format prints on stdout. The text format gives the label and the
 * title's second line, csv gives the response as t,y rows, and json gives one compact object per
 * run. runObject builds that object from the cells, error, results, every series with its colours,
 * the label and the title. outputFormats ties each writer to its name, its batch form and its
 * help, and the first entry is the default.
 */
#include "cli/cli_output.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <charconv>

#include "cli/batch_output.h"

// std::to_chars prints the shortest digits that read back as the same float, with "." whatever the
// locale, and 32 bytes hold any such text.
QByteArray shortestText(float value)
{
    // The widened double would print up to 17 digits.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return QByteArray(buffer, end - buffer);
}

namespace {

QString qText(const std::string& text) { return QString::fromStdString(text); }

// "#rrggbb", as colours are written on the web.
QString colourName(Colour colour)
{
    // Writes the rgbOf value in base 16, padded with zeros to six digits; for example, 255 becomes
    // "#0000ff".
    return QStringLiteral("#%1").arg(rgbOf(colour), 6, 16, QLatin1Char('0'));
}

template <typename T>
QJsonValue orNull(const std::optional<T>& value)
{
    // An absent value becomes JSON null, and a present one is widened to double, because JSON
    // numbers are doubles.
    return value ? QJsonValue(double(*value)) : QJsonValue(QJsonValue::Null);
}

// Text and csv hold results only, and a run that reported an error has none.
QByteArray textOutput(const RunRecord& run)
{
    if (run.error)
        return {};
    return (qText(run.label.caption) + "\n" + qText(run.chart.title[1]) + "\n").toUtf8();
}

QByteArray csvOutput(const RunRecord& run)
{
    if (run.error)
        return {};
    QByteArray out = "t,y\n";
    // Each coordinate is narrowed to float before printing, so the rows show float precision: a
    // double 0.1 prints as "0.1".
    for (const SeriesPoint& p : run.chart.series[series::response].points())
        out += shortestText(float(p.x)) + "," + shortestText(float(p.y)) + "\n";
    return out;
}

QByteArray jsonOutput(const RunRecord& run)
{
    return QJsonDocument(runObject(run)).toJson(QJsonDocument::Compact) + "\n";
}

} // namespace

QJsonObject runObject(const RunRecord& run)
{
    QJsonObject cells;
    for (int i = 0; i < cellCount; ++i)
        cells[cellName(static_cast<Cell>(i))] = qText(run.cells.texts[i]);

    QJsonArray allSeries;
    for (const PointSeries& points : run.chart.series) {
        QJsonArray seriesPoints;
        for (const SeriesPoint& p : points.points())
            seriesPoints.append(QJsonArray{p.x, p.y, colourName(p.colour)});
        allSeries.append(seriesPoints);
    }

    const CalculationResult& r = run.result;
    return {
        {"cells", cells},
        {"error", run.error ? QJsonValue(qText(*run.error)) : QJsonValue(QJsonValue::Null)},
        {"plot_interval", orNull(r.plotInterval)},
        {"upper", orNull(r.upper)},
        {"lower", orNull(r.lower)},
        {"ts", orNull(r.settlingTime)},
        {"t_end", orNull(r.endTime)},
        {"series", allSeries},
        {"label", qText(run.label.caption)},
        {"title", QJsonArray{qText(run.chart.title[0]), qText(run.chart.title[1])}},
    };
}

// Text has no batch form, so parseCommandLine rejects it for --batch and --sweep; json's batch is
// the one that --no-series and a batch's --analysis require.
const std::array<OutputFormat, 3> outputFormats{{
    {"text", textOutput, nullptr, "the label and the title's second line; nothing on an error"},
    {"json", jsonOutput, &jsonBatch, "cells, error, results, series, label and title; a batch: one line a case"},
    {"csv", csvOutput, &csvBatch, "the response as t,y; nothing on an error; a batch: one summary row a case"},
}};
