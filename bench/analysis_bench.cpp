// The analysis against the calculation it analyses, at the window's defaults
// and for the third-order lag 1/(p+1)³ at the default step and end time.

#include <benchmark/benchmark.h>

#include "calc/analysis/analysis.h"
#include "calc/calculate.h"
#include "calc/recorded_chart.h"
#include "input/cell_texts.h"

namespace {

CellTexts cellsFor(bool lag)
{
    CellTexts cells;
    if (lag) {
        cells.setText(Cell::a1, "3");
        cells.setText(Cell::a2, "3");
        cells.setText(Cell::b3, "1");
    }
    return cells;
}

void Calculate(benchmark::State& state)
{
    CellTexts cells = cellsFor(state.range(0));
    for (auto _ : state) {
        RecordedChart chart;
        RecordedLabel label;
        CalculationResult result;
        calculate(cells, chart, label, ',', result);
        benchmark::DoNotOptimize(chart.series);
    }
}

// What --analysis adds to a run: the calculation, then its analysis.
void CalculateAndAnalyse(benchmark::State& state)
{
    CellTexts cells = cellsFor(state.range(0));
    for (auto _ : state) {
        RecordedChart chart;
        RecordedLabel label;
        CalculationResult result;
        AnalysisCollector collector(defaultBandPercent);
        calculate(cells, chart, label, ',', result, collector);
        const auto analysis = collector.analysis(chart.series[series::response]);
        benchmark::DoNotOptimize(analysis);
    }
}

} // namespace

BENCHMARK(Calculate)->ArgName("lag")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateAndAnalyse)->ArgName("lag")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
