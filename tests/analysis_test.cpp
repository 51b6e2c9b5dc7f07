// The analysis of a calculation against closed forms: poles, the exact
// response, the step metrics of both responses, the Euler error and the step
// advice.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "calc/analysis/analysis.h"
#include "calc/analysis/exact_response.h"
#include "calc/analysis/step_metrics.h"
#include "calc/calculate.h"
#include "calc/recorded_chart.h"
#include "calc/simulation.h"
#include "input/cell_texts.h"

namespace {

struct AnalysedRun {
    RecordedChart chart;
    CalculationResult result;
    Analysis analysis;
};

AnalysedRun analysed(const std::map<Cell, std::string>& texts, double band = defaultBandPercent)
{
    AnalysedRun run;
    CellTexts cells;
    for (const auto& [cell, text] : texts)
        cells.setText(cell, text);
    RecordedLabel label;
    AnalysisCollector collector(band);
    calculate(cells, run.chart, label, ',', run.result, collector);
    run.analysis = collector.analysis(run.chart.series[series::response]).value();
    return run;
}

// The time in [low, high] where the increasing function reaches `level`.
double solve(const std::function<double(double)>& f, double level, double low, double high)
{
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        (f(middle) < level ? low : high) = middle;
    }
    return (low + high) / 2;
}

const std::map<Cell, std::string> tripleLag{
    {Cell::a0, "1"}, {Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::a3, "1"}, {Cell::b3, "1"}};

// 1/(p+1)³: y = 1 − e^{−t}(1 + t + t²/2), rising monotonically.
double tripleLagResponse(double t) { return 1 - std::exp(-t) * (1 + t + t * t / 2); }

constexpr double dt = 0.0005;

TEST(Analysis, TripleLagHasATriplePoleAndTheClosedFormMetrics)
{
    const AnalysedRun run = analysed(tripleLag);
    const Analysis& a = run.analysis;
    ASSERT_EQ(a.poles.size(), 3u);
    for (const Pole p : a.poles)
        EXPECT_LT(std::abs(p + 1.0), 1e-5); // a triple root is found to about the cube root of ε
    EXPECT_TRUE(a.stable);
    EXPECT_EQ(a.finalValue, 1.0);

    const StepMetrics& exact = a.exactMetrics.value();
    const double t10 = solve(tripleLagResponse, 0.1, 0, 10), t90 = solve(tripleLagResponse, 0.9, 0, 10);
    EXPECT_NEAR(*exact.riseTime, t90 - t10, 1e-7);
    EXPECT_NEAR(*exact.settlingTime, solve(tripleLagResponse, 0.95, 0, 10), 1e-7);
    EXPECT_NEAR(*exact.settlingTime, 6.29579, 1e-5);
    EXPECT_EQ(*exact.overshoot, 0);
    EXPECT_EQ(*exact.undershoot, 0);
    // Still rising at the end: the last sample is the peak, and the 90 % sample the minimum after it.
    EXPECT_NEAR(*exact.peak, tripleLagResponse(*exact.peakTime), 1e-12);
    EXPECT_NEAR(*exact.peakTime, 10 - dt, 1e-3);
    EXPECT_NEAR(*exact.settlingMin, 0.9, dt * 0.3);
    EXPECT_EQ(*exact.settlingMax, *exact.peak);

    // The Euler crossing lies between the last sample outside the band, which
    // the calculation reports as ts, and the next one.
    const double ts = *run.result.settlingTime;
    const StepMetrics& euler = a.eulerMetrics.value();
    EXPECT_GE(*euler.settlingTime, ts);
    EXPECT_LE(*euler.settlingTime, ts + dt);
    EXPECT_NEAR(*euler.riseTime, *exact.riseTime, 0.01);

    const std::vector<SeriesPoint>& plotted = run.chart.series[series::response].points();
    ASSERT_EQ(a.exactAtPlotted.size(), plotted.size());
    for (std::size_t i = 0; i < plotted.size(); ++i)
        EXPECT_NEAR(a.exactAtPlotted[i], tripleLagResponse(plotted[i].x), 1e-12) << "at " << plotted[i].x;

    EXPECT_GT(*a.maxError, 0);
    EXPECT_LT(*a.maxErrorRelative, 0.01);
    EXPECT_EQ(a.suggestedDt, 0.0005f); // the entered step is a member of the series and good enough
}

TEST(Analysis, TripleLagSettlesIntoANarrowerBandLater)
{
    const Analysis a = analysed(tripleLag, 2).analysis;
    EXPECT_NEAR(*a.exactMetrics->settlingTime, solve(tripleLagResponse, 0.98, 0, 10), 1e-7);
}

// 4(p+10)/((p²+2p+4)(p+10)): the third pole cancels, leaving ζ = 0,5 and ωn = 2.
TEST(Analysis, UnderdampedSystemOvershootsAsTheSecondOrderClosedForm)
{
    const Analysis a = analysed({{Cell::a0, "1"}, {Cell::a1, "12"}, {Cell::a2, "24"}, {Cell::a3, "40"},
                                 {Cell::b2, "4"}, {Cell::b3, "40"}})
                           .analysis;
    const double zeta = 0.5, wd = 2 * std::sqrt(1 - zeta * zeta);
    const double overshoot = std::exp(-zeta * std::numbers::pi / std::sqrt(1 - zeta * zeta));
    const StepMetrics& exact = a.exactMetrics.value();
    EXPECT_NEAR(*exact.overshoot, 100 * overshoot, 1e-7);
    EXPECT_NEAR(*exact.peak, 1 + overshoot, 1e-9);
    EXPECT_NEAR(*exact.peakTime, std::numbers::pi / wd, 1e-6);
    EXPECT_NEAR(*exact.settlingMax, 1 + overshoot, 1e-6);
    ASSERT_EQ(a.poles.size(), 3u);
    EXPECT_NEAR(a.poles[0].real(), -10, 1e-9);
    EXPECT_NEAR(a.poles[1].real(), -1, 1e-9);
    EXPECT_NEAR(a.poles[1].imag(), -std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(a.poles[2].imag(), std::sqrt(3.0), 1e-9);
    EXPECT_NEAR(*a.euler.maxStableDt, 0.2, 1e-12); // 2/10 from the fast pole; 2·1/4 from the pair
    EXPECT_NEAR(*a.eulerMetrics->overshoot, 100 * overshoot, 0.2);
}

// (p³+1)/(p+1)³ = 1 − 3p/(p+1)²: b0 = a0 makes the response jump to 1 at
// 0+, then y = 1 − 3t·e^{−t} dips to 1 − 3/e at t = 1.
TEST(Analysis, DirectTermStartsTheExactResponseAtItsRatio)
{
    const Coefficients c{1, 3, 3, 1, 1, 0, 0, 1};
    const std::vector<double> times{0, 0.5, 1, 4};
    const std::vector<double> y = ExactResponse(stateSpace(c)).at(times);
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_NEAR(y[i], 1 - 3 * times[i] * std::exp(-times[i]), 1e-14) << "at " << times[i];

    StepMetricsTracker exact(1, 5, StepMetricsTracker::Peak::refined);
    ExactResponse::Grid grid = ExactResponse(stateSpace(c)).grid(dt);
    for (int k = 0; k <= 20000; ++k, grid.advance())
        exact.add(k * dt, grid.value());
    const StepMetrics m = exact.metrics();
    EXPECT_NEAR(*m.undershoot, 100 * (3 / std::numbers::e - 1), 1e-6);
    EXPECT_EQ(*m.riseTime, 0); // already at 10 % and 90 % at 0+
    EXPECT_EQ(*m.peak, 1);
    EXPECT_EQ(*m.peakTime, 0);
}

TEST(Analysis, UnstableSystemHasNoMetricsNorAdvice)
{
    const Analysis a = analysed({}).analysis; // p³ + 1: a pair of poles at 0,5 ± 0,866i
    EXPECT_FALSE(a.stable);
    EXPECT_FALSE(a.exactMetrics);
    EXPECT_FALSE(a.eulerMetrics);
    EXPECT_FALSE(a.euler.maxStableDt);
    EXPECT_FALSE(a.euler.stable);
    EXPECT_FALSE(a.suggestedDt);
    EXPECT_NEAR(a.poles[2].real(), 0.5, 1e-12);
    EXPECT_NEAR(a.poles[2].imag(), std::sqrt(0.75), 1e-12);
}

// (p+1)(p+2)(p+5000) with unit gain: Euler multiplies the fast mode by
// |1 − 5000·dt| = 1,5 per step at the entered step.
TEST(Analysis, FastPoleMakesEulerUnstableAndTheAdviceGoesBelowTheLimit)
{
    const Analysis a = analysed({{Cell::a0, "1"}, {Cell::a1, "5003"}, {Cell::a2, "15002"}, {Cell::a3, "10000"},
                                 {Cell::b3, "10000"}, {Cell::T, "0,05"}})
                           .analysis;
    EXPECT_TRUE(a.stable);
    EXPECT_FALSE(a.euler.stable);
    EXPECT_NEAR(a.euler.growth, 1.5, 1e-6); // dt is 0,0005 rounded to float
    EXPECT_NEAR(*a.euler.maxStableDt, 2.0 / 5000, 1e-12);
    ASSERT_TRUE(a.suggestedDt);
    EXPECT_LT(*a.suggestedDt, *a.euler.maxStableDt);
}

// Only a run without a step succeeds with a0 = 0.
TEST(Analysis, NoSystemToAnalyseWithoutA0)
{
    AnalysisCollector collector(defaultBandPercent);
    RecordedChart chart;
    CalculationResult result;
    simulate({0, 0, 0, 1, 0, 0, 0, 1}, {0.0005f, 0}, chart, result, collector);
    EXPECT_FALSE(collector.analysis(chart.series[series::response]));
}

// Samples given by hand: the band crossings and what is undefined.
struct MetricsCase {
    const char* name;
    std::vector<std::pair<double, double>> samples; // yfinal = 2, band 5 %
    std::optional<double> rise, settling, overshoot, undershoot, peak, peakTime;
};

void PrintTo(const MetricsCase& c, std::ostream* out) { *out << c.name; }

class Metrics : public testing::TestWithParam<MetricsCase> {};

TEST_P(Metrics, FromSamples)
{
    const MetricsCase& c = GetParam();
    StepMetricsTracker tracker(2, 5, StepMetricsTracker::Peak::sampled);
    for (const auto& [t, y] : c.samples)
        tracker.add(t, y);
    const StepMetrics m = tracker.metrics();
    const auto expectNear = [](std::optional<double> actual, std::optional<double> expected, const char* what) {
        EXPECT_EQ(actual.has_value(), expected.has_value()) << what;
        if (actual && expected) {
            EXPECT_NEAR(*actual, *expected, 1e-12) << what;
        }
    };
    expectNear(m.riseTime, c.rise, "rise");
    expectNear(m.settlingTime, c.settling, "settling");
    expectNear(m.overshoot, c.overshoot, "overshoot");
    expectNear(m.undershoot, c.undershoot, "undershoot");
    expectNear(m.peak, c.peak, "peak");
    expectNear(m.peakTime, c.peakTime, "peak time");
}

INSTANTIATE_TEST_SUITE_P(Cases, Metrics, testing::Values(
    MetricsCase{"none", {}, {}, {}, {}, {}, {}, {}},
    MetricsCase{"alwaysInside", {{0, 2}, {1, 2}}, 0.0, 0.0, 0.0, 0.0, 2.0, 0.0},
    MetricsCase{"endsOutside", {{0, 0}, {1, 1}}, {}, {}, 0.0, 0.0, 1.0, 1.0},
    // Crosses 10 % (0,2) at 0,25, 90 % (1,8) at 2,25 and the upper edge 2,1 at 4,5.
    MetricsCase{"overshootsAndReturns", {{0, 0}, {1, 0.8}, {3, 2.4}, {4, 2.2}, {5, 2}}, 2.0, 4.5, 20.0, 0.0, 2.4,
                3.0},
    // In units of yfinal from −0,25 to 1: 10 % at 0,28, 90 % at 0,92, the lower edge at 0,96.
    MetricsCase{"dipsBelowZeroFirst", {{0, -0.5}, {1, 2}}, 0.64, 0.96, 0.0, 25.0, 2.0, 1.0}),
    [](const testing::TestParamInfo<MetricsCase>& info) { return std::string(info.param.name); });

// Every step reaches the sink; the calculation's results do not change.
TEST(Simulation, StepSinkSeesEveryStepAndChangesNothing)
{
    struct Steps : StepSink {
        std::vector<std::pair<float, float>> all;
        void addStep(float t, float y) override { all.emplace_back(t, y); }
    } steps;
    const Input input{{1, 3, 3, 1, 0, 0, 0, 1}, {0.0005f, 10}};
    RecordedChart plain, observed;
    CalculationResult plainResult, observedResult;
    simulate(input.coefficients, input.parameters, plain, plainResult);
    simulate(input.coefficients, input.parameters, observed, observedResult, steps);
    EXPECT_EQ(plain.series, observed.series);
    EXPECT_EQ(plainResult.settlingTime, observedResult.settlingTime);
    EXPECT_EQ(plainResult.endTime, observedResult.endTime);
    ASSERT_EQ(steps.all.size(), 20000u);
    const SeriesPoint first = plain.series[series::response].points().front();
    const std::size_t firstPlotted = *plainResult.plotInterval - 4; // the plot counter starts at 4
    EXPECT_EQ(steps.all[firstPlotted - 1], std::pair(float(first.x), float(first.y)));
}

} // namespace
