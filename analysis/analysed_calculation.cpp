/*
 * Runs the calculation with an AnalysisCollector as its step sink and fills `analysis` from it,
 * adding step advice only after a completed run.
 */
#include "analysis/analysed_calculation.h"

#include "analysis/step_advice.h"
#include "calc/calculate.h"
#include "input/calculation_error.h"

void calculateAnalysed(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator,
                       CalculationResult& result, double bandPercent, const PointSeries& plotted,
                       std::optional<Analysis>& analysis)
{
    AnalysisCollector collector(bandPercent);
    try {
        calculate(cells, chart, label, separator, result, collector);
    } catch (const CalculationError&) {
        // Filled before the rethrow, so a failed run still reports what needs no completed run.
        analysis = collector.analysisOfSystem(plotted);
        throw;
    }
    analysis = collector.analysis(plotted);
    if (analysis)
        analysis->advice = adviseStep(collector, *analysis);
}
