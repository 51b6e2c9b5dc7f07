#include "report/batch_output.h"

#include <algorithm>

#include "input/read_input.h"
#include "input/utf8_text.h"
#include "report/result_fields.h"
#include "report/run_json.h"
#include "report/shortest_text.h"

namespace {

std::string jsonCase(const CaseRecord& record, const std::vector<Cell>&, const OutputOptions& options)
{
    if (record.inputError)
        return jsonText(Json{{"input_error", *record.inputError}, {"line", record.line}}) + "\n";
    return jsonText(runJson(record.run, options, record.line)) + "\n";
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

std::string csvHeader(const std::vector<Cell>& leading)
{
    std::string row;
    for (Cell cell : leading)
        row += std::string(cellName(cell)) + ",";
    row += "line";
    for (Cell cell : trailingCells(leading))
        row += std::string(",") + cellName(cell);
    row += ",error";
    for (const ResultField& field : resultFields())
        if (field.csvColumn)
            row += std::string(",") + field.csvColumn;
    return row + "\n";
}

bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

// A field as CSV writes it: every control character (a NUL, a line break)
// replaced by U+FFFD, so that each row is one line of plain text; in double
// quotes, each quote doubled, when it holds a comma or a quote.
std::string csvField(const std::string& text)
{
    std::string field;
    forEachCodePoint(text, [&](char32_t code, std::string_view bytes) {
        field += isControl(code) ? std::string_view("\xEF\xBF\xBD") : bytes;
    });
    if (field.find_first_of(",\"") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// A text in double quotes whatever it holds, so that it never passes for a
// number.
std::string quotedCsvField(const std::string& text)
{
    const std::string field = csvField(text);
    return field.starts_with('"') ? field : "\"" + field + "\"";
}

std::string csvCase(const CaseRecord& record, const std::vector<Cell>& leading, const OutputOptions&)
{
    const RunRecord& run = record.run;
    // A cell the calculation read is the number it was read as, as csv
    // writes numbers; one it could not read, or did not reach, its text. A
    // line that is not a case has no cells: its fields stay empty.
    const auto values = cellValues(run.cells, run.separator);
    const auto cellField = [&](Cell cell) {
        if (record.inputError)
            return std::string();
        const std::optional<float> value = values[int(cell)];
        return value ? shortestText(*value) : quotedCsvField(run.cells.text(cell));
    };
    std::string row;
    for (Cell cell : leading)
        row += cellField(cell) + ",";
    row += std::to_string(record.line);
    for (Cell cell : trailingCells(leading))
        row += "," + cellField(cell);
    const std::optional<std::string>& error = record.inputError ? record.inputError : run.error;
    row += "," + (error ? csvField(*error) : std::string());
    for (const ResultField& field : resultFields())
        if (field.csvColumn)
            row += "," + csvText(field.read(run));
    return row + "\n";
}

} // namespace

const BatchOutput jsonBatch{nullptr, jsonCase};
const BatchOutput csvBatch{csvHeader, csvCase};
