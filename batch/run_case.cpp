#include "batch/run_case.h"

#include "analysis/analysis.h"
#include "analysis/chart_characteristics.h"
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
    // The characteristic points need the run analysed; only --analysis
    // prints it.
    std::optional<AnalysisCollector> analysis;
    if (settings.analysisBand || settings.characteristics)
        analysis.emplace(settings.analysisBand.value_or(settlingBandPercent));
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
        std::optional<Analysis> analysed = record.error ? analysis->analysisOfSystem(response) : analysis->analysis(response);
        if (settings.characteristics && analysed && analysed->completed)
            record.characteristics = characteristicPoints(*analysed, response,
                                                          record.analysed ? CharacteristicPoints::Curve::exact
                                                                          : CharacteristicPoints::Curve::euler);
        if (record.analysed) {
            if (analysed && analysed->completed)
                analysed->advice = adviseStep(*analysis, *analysed);
            record.analysis = std::move(analysed);
        }
    }
    record.stability = stabilityOf(record.cells, separator);
    return record;
}
