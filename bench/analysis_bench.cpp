// The analysis of --analysis against the calculation it analyses, for the
// cases that cost it most: the step search after a run with a numerator
// term, with a step too small for single precision, with a stiff system and
// with a lightly damped one whose search spends its whole budget, the fixed
// one after a short run and the run's own after a long one; the step
// advice alone with its trial runs in lanes of different widths; and what
// the window adds to a calculation for its exact response and
// characteristic points, the analysis without the search.

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <optional>
#include <utility>

#include "analysis/analysed_calculation.h"
#include "analysis/analysis.h"
#include "analysis/chart_characteristics.h"
#include "analysis/step_advice.h"
#include "calc/calculate.h"
#include "calc/recorded_chart.h"
#include "input/cell_texts.h"

namespace {

struct BenchCase {
    const char* name;
    std::initializer_list<std::pair<Cell, const char*>> cells;
};

const BenchCase cases[] = {
    {"defaults (p³ + 1, unstable)", {}},
    {"1/(p+1)³", {{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}}},
    {"(p³+1)/(p+1)³", {{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b0, "1"}, {Cell::b3, "1"}}},
    {"(p²+1)/(p+1)³", {{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b1, "1"}, {Cell::b3, "1"}}},
    {"1/(p+1)³, dt 0,000002, T 15",
     {{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}, {Cell::dt, "0,000002"}, {Cell::T, "15"}}},
    {"1/(p+1)³, T 16384", {{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}, {Cell::T, "16384"}}},
    {"stiff (p+1)(p+2)(p+5000), dt 0,0001",
     {{Cell::a1, "5003"}, {Cell::a2, "15002"}, {Cell::a3, "10000"}, {Cell::b3, "10000"}, {Cell::dt, "0,0001"}}},
    {"lightly damped, ζ 0,0002, ω 10, T 100",
     {{Cell::a1, "1,004"}, {Cell::a2, "100,004"}, {Cell::a3, "100"}, {Cell::b3, "100"}, {Cell::T, "100"}}},
    {"the same with dt 0,00001",
     {{Cell::a1, "1,004"}, {Cell::a2, "100,004"}, {Cell::a3, "100"}, {Cell::b3, "100"}, {Cell::T, "100"},
      {Cell::dt, "0,00001"}}},
};

CellTexts cellsOf(const BenchCase& c)
{
    CellTexts cells;
    for (const auto& [cell, text] : c.cells)
        cells.setText(cell, text);
    return cells;
}

void Calculate(benchmark::State& state)
{
    const BenchCase& c = cases[state.range(0)];
    state.SetLabel(c.name);
    const CellTexts cells = cellsOf(c);
    for (auto _ : state) {
        CellTexts run = cells;
        RecordedChart chart;
        RecordedLabel label;
        CalculationResult result;
        calculate(run, chart, label, ',', result);
        benchmark::DoNotOptimize(chart.series);
    }
}

// What --analysis adds to a run: the calculation, then its analysis.
void CalculateAndAnalyse(benchmark::State& state)
{
    const BenchCase& c = cases[state.range(0)];
    state.SetLabel(c.name);
    const CellTexts cells = cellsOf(c);
    for (auto _ : state) {
        CellTexts run = cells;
        RecordedChart chart;
        RecordedLabel label;
        CalculationResult result;
        std::optional<Analysis> analysis;
        calculateAnalysed(run, chart, label, ',', result, settlingBandPercent, chart.series[series::response],
                          analysis);
        benchmark::DoNotOptimize(analysis);
    }
}

// What the window's exact response and characteristic points cost: the
// calculation with its analysis, and the points on both curves.
void CalculateForTheChart(benchmark::State& state)
{
    const BenchCase& c = cases[state.range(0)];
    state.SetLabel(c.name);
    const CellTexts cells = cellsOf(c);
    for (auto _ : state) {
        CellTexts run = cells;
        RecordedChart chart;
        RecordedLabel label;
        CalculationResult result;
        AnalysisCollector collector(settlingBandPercent);
        calculate(run, chart, label, ',', result, collector);
        const PointSeries& response = chart.series[series::response];
        const auto analysis = collector.analysis(response);
        if (analysis) {
            benchmark::DoNotOptimize(characteristicPoints(*analysis, response, CharacteristicPoints::Curve::exact));
            benchmark::DoNotOptimize(characteristicPoints(*analysis, response, CharacteristicPoints::Curve::euler));
        }
    }
}

// The step advice alone, its trial runs in lanes of the given width (1: one
// at a time); the run and its analysis are made once.
void Advise(benchmark::State& state)
{
    const BenchCase& c = cases[state.range(0)];
    state.SetLabel(c.name);
    CellTexts cells = cellsOf(c);
    RecordedChart chart;
    RecordedLabel label;
    CalculationResult result;
    AnalysisCollector collector(settlingBandPercent);
    calculate(cells, chart, label, ',', result, collector);
    const auto analysis = collector.analysis(chart.series[series::response]);
    for (auto _ : state)
        benchmark::DoNotOptimize(adviseStep(collector, *analysis, std::size_t(state.range(1))));
}

constexpr int caseCount = int(std::size(cases));

} // namespace

BENCHMARK(Calculate)->DenseRange(0, caseCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateAndAnalyse)->DenseRange(0, caseCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateForTheChart)->DenseRange(0, caseCount - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(Advise)->ArgsProduct({{1, 2, 3, 6, 7}, {1, 2, 3, 6}})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
