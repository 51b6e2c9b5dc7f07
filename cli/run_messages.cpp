#include "cli/run_messages.h"

#include <algorithm>
#include <optional>

#include "input/calculation_error.h"
#include "input/number_conversion.h"
#include "input/read_input.h"

namespace {

using CellValues = std::array<std::optional<float>, cellCount>;

// The decimal separator that reads the text as a number where the one in
// force does not.
std::optional<char> separatorThatReads(const std::string& text, char separator)
{
    for (const char other : {'.', ','}) {
        if (other == separator)
            continue;
        try {
            convertCellText(text, other);
            return other;
        } catch (const CalculationError&) {
        }
    }
    return std::nullopt;
}

// The error, naming the option of the cell the conversion stopped at.
std::vector<std::string> errorLines(const RunRecord& record, const CellValues& values)
{
    const auto unread = std::find(values.begin(), values.end(), std::nullopt);
    if (unread == values.end())
        return {*record.error};
    const Cell cell = Cell(unread - values.begin());
    const std::string text = record.cells.text(cell);
    std::vector<std::string> lines{std::string("--") + cellOptionName(cell) + ": " + *record.error};
    if (const std::optional<char> other = separatorThatReads(text, record.separator))
        lines.push_back("the decimal separator is \"" + std::string(1, record.separator) + "\": '" + text +
                        "' is a number with --separator " + *other);
    return lines;
}

// The band is computed around b3/a3 once the step is known: a run that
// got that far and has a3 = 0 stopped there.
bool stoppedOnPoleAtZero(const RunRecord& record, const CellValues& values)
{
    return record.error && record.result.plotInterval && values[int(Cell::a3)] == 0.0f;
}

bool numeratorIsZero(const CellValues& values)
{
    return std::all_of(values.begin() + int(Cell::b0), values.begin() + int(Cell::b3) + 1,
                       [](const std::optional<float>& value) { return value == 0.0f; });
}

} // namespace

std::vector<std::string> runMessages(const RunRecord& record)
{
    const CellValues values = cellValues(record.cells, record.separator);
    if (!record.error) {
        if (numeratorIsZero(values))
            return {"the numerator b0 … b3 is 0, so the response is 0 throughout: give one, such as --b3 1 or "
                    "--tf \"1/(p+1)^3\""};
        return {};
    }
    std::vector<std::string> lines = errorLines(record, values);
    if (stoppedOnPoleAtZero(record, values))
        lines.push_back("a3 = 0 is a pole at 0: the response has no final value b3/a3 to settle at");
    return lines;
}
