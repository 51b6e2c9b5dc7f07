// The whole calculate command on ten arbitrary cell texts: it never crashes,
// never shows an infinity or NaN, and every error is one of the known texts.

#include <cmath>
#include <string>

#include "calc/calculate.h"
#include "calc/recorded_chart.h"
#include "fuzz/fuzz_target.h"
#include "input/calculation_error.h"
#include "input/cell_texts.h"
#include "input/number_conversion.h"
#include "input/read_input.h"
#include "input/words.h"

namespace {

// Runs that would need more than this many steps, T / dt, are skipped.
constexpr double maxSteps = 200000;

// Cells split at "|"; the first byte picks the separator.
CellTexts cellsFrom(const std::uint8_t* data, std::size_t size, char& separator)
{
    CellTexts cells;
    // An odd first byte selects a decimal comma, and an even one or empty input a decimal point;
    // that byte is not part of any cell.
    separator = size > 0 && (data[0] & 1) ? ',' : '.';
    int cell = 0;
    // Texts past the last cell are dropped. For example, the byte 1 followed by "1|2" gives
    // separator ',', first cell "1" and second cell "2".
    for (std::size_t i = 1; i < size && cell < cellCount; ++i) {
        if (data[i] == '|')
            ++cell;
        else if (cell < cellCount)
            cells.texts[cell] += char(data[i]);
    }
    return cells;
}

// Runs that would take more steps than a fuzzer can afford are skipped.
bool tooLong(CellTexts cells, char separator)
{
    try {
        const SimulationParameters p = readInput(cells, separator).parameters;
        // Input with no positive T, or with a zero dt, is not skipped, so calculate gets to report
        // it; the same holds for unreadable input.
        if (p.T <= 0 || p.dt == 0)
            return false;
        // T = 10 with dt = 0.00001 is 1 000 000 steps, which is over the limit.
        return double(p.T) / p.dt > maxSteps;
    } catch (const CalculationError&) {
        return false;
    }
}

bool isKnownError(const std::string& message, const CellTexts& cells)
{
    for (const char* known : {words::divisionByZero, words::invalidOperation, words::overflow,
                              words::stepTooSmall, words::negativeStep})
        if (message == known)
            return true;
    // A not-a-number message counts as known only when it is built from one of the cells' own
    // texts.
    for (const std::string& text : cells.texts)
        if (message == notANumberMessage(text))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    char separator;
    CellTexts cells = cellsFrom(data, size, separator);
    if (tooLong(cells, separator))
        return 0;

    RecordedChart chart;
    RecordedLabel label;
    CalculationResult result;
    try {
        calculate(cells, chart, label, separator, result);
    } catch (const CalculationError& e) {
        FUZZ_CHECK(isKnownError(e.message(), cells), "unknown error %s", e.what());
    }
    // The chart and the results are checked even after an error, on whatever they hold.
    for (const PointSeries& points : chart.series)
        for (const SeriesPoint& p : points.points())
            FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y), "point (%g, %g)", p.x, p.y);
    for (const auto& value : {result.upper, result.lower, result.settlingTime, result.endTime})
        FUZZ_CHECK(!value || std::isfinite(*value), "result %g", double(*value));
    // The label and the second title line must spell no infinity or NaN.
    for (const std::string& text : {label.text, chart.title[1]})
        FUZZ_CHECK(text.find("inf") == std::string::npos && text.find("nan") == std::string::npos, "%s", text.c_str());
    return 0;
}
