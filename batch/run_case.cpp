#include "batch/run_case.h"

#include "analysis/analysis.h"
#include "analysis/step_advice.h"
#include "calc/calculate.h"
#include "input/calculation_error.h"
#include "input/number_conversion.h"

namespace {

// From the denominator the run read, read again; none when it did not get
// that far or a0 = 0.
std::optional<Stability> stabilityOf(const CellTexts& cells, char separator)
{
    try {
        const auto a = [&](Cell cell) { return convertCellText(cells.text(cell), separator); };
        const Coefficients c{a(Cell::a0), a(Cell::a1), a(Cell::a2), a(Cell::a3)};
        if (c.a0 == 0)
            return std::nullopt;
        return stability(poles(c));
    } catch (const CalculationError&) {
        return std::nullopt;
    }
}

} // namespace

RunRecord runCase(const CaseSettings& settings)
{
    const char separator = settings.separator;
    RunRecord record;
    record.cells = settings.cells;
    record.separator = separator;
    record.analysed = settings.analysisBand.has_value();
    record.transferFunction = settings.transferFunction;
    std::optional<AnalysisCollector> analysis;
    if (settings.analysisBand)
        analysis.emplace(*settings.analysisBand);
    try {
        if (analysis)
            calculate(record.cells, record.chart, record.label, separator, record.result, *analysis);
        else
            calculate(record.cells, record.chart, record.label, separator, record.result);
    } catch (const CalculationError& e) {
        record.error = reportedText(e.message());
    }
    if (analysis) {
        const PointSeries& response = record.chart.series[series::response];
        record.analysis = record.error ? analysis->analysisOfSystem(response) : analysis->analysis(response);
        if (record.analysis && record.analysis->completed)
            record.analysis->advice = adviseStep(*analysis, *record.analysis);
    }
    record.stability = stabilityOf(record.cells, separator);
    return record;
}
