#include "report/batch_output.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {

QByteArray jsonLine(const QJsonObject& object) { return QJsonDocument(object).toJson(QJsonDocument::Compact) + "\n"; }

QByteArray jsonCase(const CaseRecord& record, const std::vector<Cell>&)
{
    const QJsonValue line(qint64(record.line));
    if (record.inputError)
        return jsonLine({{"line", line}, {"input_error", QString::fromStdString(*record.inputError)}});
    return runJson(record.run, {{"line", line}}) + "\n";
}

// The summary's cells: the leading ones, then the rest in grid order.
std::vector<Cell> trailingCells(const std::vector<Cell>& leading)
{
    std::vector<Cell> rest;
    for (int i = 0; i < cellCount; ++i)
        if (std::find(leading.begin(), leading.end(), static_cast<Cell>(i)) == leading.end())
            rest.push_back(static_cast<Cell>(i));
    return rest;
}

QByteArray csvHeader(const std::vector<Cell>& leading)
{
    QByteArray row;
    for (Cell cell : leading)
        row += QByteArray(cellName(cell)) + ",";
    row += "line";
    for (Cell cell : trailingCells(leading))
        row += QByteArray(",") + cellName(cell);
    return row + ",error,plot_interval,ts,t_end,settled,stable\n";
}

// A field as CSV writes it: every control character (a NUL, a line break)
// replaced by U+FFFD, so that each row is one line of plain text; in double
// quotes, each quote doubled, when it holds a comma or a quote.
QByteArray csvField(const std::string& text)
{
    QString characters = QString::fromStdString(text);
    for (QChar& c : characters)
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    QByteArray field = characters.toUtf8();
    if (!field.contains(',') && !field.contains('"'))
        return field;
    return '"' + field.replace('"', "\"\"") + '"';
}

template <typename T>
QByteArray optionalNumber(const std::optional<T>& value)
{
    if (!value)
        return {};
    if constexpr (std::is_same_v<T, float>)
        return shortestText(*value);
    else
        return QByteArray::number(*value);
}

// The poles' verdict beside the calculation's: true, false, or marginal for
// poles on the imaginary axis.
QByteArray stableField(const std::optional<Stability>& stability)
{
    if (!stability)
        return {};
    switch (*stability) {
    case Stability::stable:
        return "true";
    case Stability::marginal:
        return "marginal";
    case Stability::unstable:
        break;
    }
    return "false";
}

QByteArray csvCase(const CaseRecord& record, const std::vector<Cell>& leading)
{
    const RunRecord& run = record.run;
    // A line that is not a case has no cells: its fields stay empty.
    const auto cellField = [&](Cell cell) {
        return record.inputError ? QByteArray() : csvField(run.cells.text(cell));
    };
    QByteArray row;
    for (Cell cell : leading)
        row += cellField(cell) + ",";
    row += QByteArray::number(qint64(record.line));
    for (Cell cell : trailingCells(leading))
        row += "," + cellField(cell);
    const std::optional<std::string>& error = record.inputError ? record.inputError : run.error;
    row += "," + (error ? csvField(*error) : QByteArray());
    const CalculationResult& r = run.result;
    row += "," + optionalNumber(r.plotInterval) + "," + optionalNumber(r.settlingTime) + "," +
           optionalNumber(r.endTime) + ",";
    if (run.settled)
        row += *run.settled ? "true" : "false";
    return row + "," + stableField(run.stability) + "\n";
}

} // namespace

const BatchOutput jsonBatch{nullptr, jsonCase};
const BatchOutput csvBatch{csvHeader, csvCase};
