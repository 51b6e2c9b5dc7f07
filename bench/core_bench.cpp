// The calculate command per step, against the bare per-step arithmetic that
// is its floor.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "calc/calculate.h"
#include "calc/extended_precision.h"
#include "calc/lanes.h"
#include "calc/recorded_chart.h"
#include "input/cell_texts.h"

namespace {

constexpr float dt = 0.0005f;

// The end time that gives `steps` steps of the default step.
std::string endTimeFor(std::int64_t steps) { return std::to_string(steps / 2000); }

void reportPerStep(benchmark::State& state, std::int64_t steps)
{
    state.counters["per_step"] =
        benchmark::Counter(double(steps), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void Calculate(benchmark::State& state)
{
    const std::int64_t steps = state.range(0);
    CellTexts cells;
    cells.setText(Cell::a1, "3");
    cells.setText(Cell::a2, "3");
    cells.setText(Cell::b3, "1");
    cells.setText(Cell::T, endTimeFor(steps));
    for (auto _ : state) {
        RecordedChart chart;
        RecordedLabel label;
        CalculationResult result;
        calculate(cells, chart, label, ',', result);
        benchmark::DoNotOptimize(chart.series);
    }
    reportPerStep(state, steps);
}

// The longest run the default step allows: t stalls just above 16384.
void CalculateWorstCase(benchmark::State& state)
{
    CellTexts cells;
    cells.setText(Cell::T, "16384");
    std::size_t points = 0;
    for (auto _ : state) {
        RecordedChart chart;
        RecordedLabel label;
        CalculationResult result;
        calculate(cells, chart, label, ',', result);
        points = chart.series[series::response].points().size();
    }
    state.counters["points"] = double(points);
}

// A value the compiler cannot see through, as a cell's value is. Not
// benchmark::DoNotOptimize: on a float lvalue, with this GCC and Google
// Benchmark 1.7, its "+m,r" operand drops the value, and the loop ran on
// no numbers; its overload for a constant only reads.
float opaque(float value)
{
    volatile float stored = value;
    return stored;
}

// The loop's float arithmetic alone: no input tests, checks or chart calls.
void BareLoop(benchmark::State& state)
{
    const std::int64_t steps = state.range(0);
    // No folding of ×1 or ÷1.
    const float a0 = opaque(1), a1 = opaque(3), a2 = opaque(3), a3 = opaque(1), u = opaque(1), step = opaque(dt);
    float y = 0, t = 0;
    for (auto _ : state) {
        y = 0;
        t = 0;
        float y1 = 0, y2 = 0, y3 = 0;
        for (std::int64_t i = 0; i < steps; ++i) {
            y3 = static_cast<float>((u - Extended(a1) * y2 - Extended(a2) * y1 - Extended(a3) * y) / a0);
            y = static_cast<float>(y + Extended(y1) * step);
            y1 = static_cast<float>(y1 + Extended(y2) * step);
            y2 = static_cast<float>(y2 + Extended(y3) * step);
            t = static_cast<float>(step + Extended(t));
        }
        benchmark::DoNotOptimize(std::as_const(y));
        benchmark::DoNotOptimize(std::as_const(t));
    }
    // 1/(p+1)³ rises towards 1; anything else is not the step being timed.
    if (!(y > 0.5f && y < 1.01f))
        state.SkipWithError("the bare loop did not compute the response");
    reportPerStep(state, steps);
}

// 64 cases of 1/(p+1)³ with the default step, in lanes of the given width
// (calc/lanes.h), each lane refilled as its case ends: the time a case-step,
// against Calculate's a step. The charts are made once, as a batch's worker
// reuses the memory of the cases before.
void Lanes(benchmark::State& state)
{
    const std::size_t width = std::size_t(state.range(0));
    constexpr int cases = 64;
    constexpr std::int64_t steps = 20000;
    const Coefficients c{1, 3, 3, 1, 0, 0, 0, 1};
    const SimulationParameters p{dt, float(steps) * dt};
    std::vector<RecordedChart> charts(cases);
    std::vector<CalculationResult> results(cases);
    for (auto _ : state) {
        ::Lanes lanes(width);
        int next = 0;
        while (next < cases || !lanes.empty()) {
            for (; next < cases && !lanes.full(); ++next)
                lanes.start(next, c, p, charts[next], results[next]);
            benchmark::DoNotOptimize(lanes.advance());
        }
        benchmark::DoNotOptimize(charts);
    }
    reportPerStep(state, cases * steps);
}

BENCHMARK(Calculate)->Arg(20000)->Arg(2000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(Lanes)->DenseRange(1, 10)->Unit(benchmark::kMillisecond);
BENCHMARK(CalculateWorstCase)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BareLoop)->Arg(20000)->Arg(2000000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
