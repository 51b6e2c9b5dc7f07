// The analysis of a calculation against closed forms and SciPy: poles and
// stability, the exact response, the step metrics of both responses, the
// Euler error and the step advice.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <optional>

#include "analysis/analysis.h"
#include "analysis/exact_metrics.h"
#include "analysis/exact_response.h"
#include "analysis/step_advice.h"
#include "analysis/step_metrics.h"
#include "calc/calculate.h"
#include "calc/recorded_chart.h"
#include "calc/simulation.h"
#include "input/calculation_error.h"
#include "input/cell_texts.h"

namespace {

struct AnalysedRun {
    RecordedChart chart;
    CalculationResult result;
    Analysis analysis;
};

AnalysedRun analysed(const std::map<Cell, std::string>& texts, double band = settlingBandPercent)
{
    AnalysedRun run;
    CellTexts cells;
    for (const auto& [cell, text] : texts)
        cells.setText(cell, text);
    RecordedLabel label;
    AnalysisCollector collector(band);
    calculate(cells, run.chart, label, ',', run.result, collector);
    run.analysis = collector.analysis(run.chart.series[series::response]).value();
    run.analysis.advice = adviseStep(collector, run.analysis);
    return run;
}

// The same for a run that stops with an error, with its message.
std::pair<std::string, Analysis> analysedFailure(const Input& input)
{
    RecordedChart chart;
    CalculationResult result;
    AnalysisCollector collector(settlingBandPercent);
    try {
        simulate(input.coefficients, input.parameters, chart, result, collector);
    } catch (const CalculationError& e) {
        return {e.message(), collector.analysisOfSystem(chart.series[series::response]).value()};
    }
    ADD_FAILURE() << "the run did not fail";
    return {};
}

// The whole analysis of a run of the coefficients with step dt up to T, or
// what there is of it when the run fails.
Analysis analysedRun(const Coefficients& c, float dt, float T)
{
    RecordedChart chart;
    CalculationResult result;
    AnalysisCollector collector(settlingBandPercent);
    try {
        simulate(c, {dt, T}, chart, result, collector);
    } catch (const CalculationError&) {
        return collector.analysisOfSystem(chart.series[series::response]).value();
    }
    Analysis analysis = collector.analysis(chart.series[series::response]).value();
    analysis.advice = adviseStep(collector, analysis);
    return analysis;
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
    EXPECT_EQ(a.stability, Stability::stable);
    EXPECT_EQ(a.finalValue, 1.0);

    // Over [0, T], found on the response itself: the peak is at T, still rising.
    const StepMetrics& exact = a.exactMetrics.value();
    const double t10 = solve(tripleLagResponse, 0.1, 0, 10), t90 = solve(tripleLagResponse, 0.9, 0, 10);
    EXPECT_NEAR(*exact.riseTime, t90 - t10, 1e-12);
    EXPECT_NEAR(*exact.settlingTime, solve(tripleLagResponse, 0.95, 0, 10), 1e-12);
    EXPECT_EQ(*exact.overshoot, 0);
    EXPECT_EQ(*exact.undershoot, 0);
    EXPECT_EQ(*exact.peakTime, 10);
    EXPECT_NEAR(*exact.peak, tripleLagResponse(10), 1e-13);
    EXPECT_NEAR(*exact.settlingMin, 0.9, 1e-15);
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

    EXPECT_TRUE(a.completed);
    EXPECT_GT(*a.maxError, 0);
    EXPECT_LT(*a.maxErrorRelative, 0.01);
}

TEST(Analysis, TripleLagSettlesIntoANarrowerBandLater)
{
    const Analysis a = analysed(tripleLag, 2).analysis;
    EXPECT_NEAR(*a.exactMetrics->settlingTime, solve(tripleLagResponse, 0.98, 0, 10), 1e-12);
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
    EXPECT_NEAR(*exact.overshoot, 100 * overshoot, 1e-10);
    EXPECT_NEAR(*exact.peak, 1 + overshoot, 1e-12);
    EXPECT_NEAR(*exact.peakTime, std::numbers::pi / wd, 1e-12);
    EXPECT_NEAR(*exact.settlingMax, 1 + overshoot, 1e-12);
    ASSERT_EQ(a.poles.size(), 3u);
    EXPECT_NEAR(a.poles[0].real(), -10, 1e-12);
    EXPECT_NEAR(a.poles[1].real(), -1, 1e-12);
    EXPECT_NEAR(a.poles[1].imag(), -std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(a.poles[2].imag(), std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(*a.eulerMetrics->overshoot, 100 * overshoot, 0.2);
}

// Euler's largest stable step is the smallest −2·Re p/|p|² over the poles:
// for a complex pair that is not −2/Re p. Limits from numpy's roots.
TEST(Analysis, LargestStableEulerStepIsTheTightestPoles)
{
    const struct {
        const char* what;
        Coefficients c;
        double limit;
    } cases[] = {
        {"(p+10)(p²+2p+4): the fast pole", {1, 12, 24, 40, 0, 0, 0, 40}, 0.2},
        {"(p+1)(p²+2p+4): the pair −1 ± √3·i", {1, 3, 6, 4, 0, 0, 0, 4}, 0.5},
        {"the pair −0,1 ± 0,995·i beside −1", {1, 1.2f, 1.2f, 1, 0, 0, 0, 1}, 0.2000000476837162},
    };
    for (const auto& c : cases) {
        const EulerStability s = eulerStability(poles(c.c), 0.0005);
        ASSERT_TRUE(s.maxStableDt) << c.what;
        EXPECT_NEAR(*s.maxStableDt, c.limit, 1e-12) << c.what;
        EXPECT_TRUE(s.stable) << c.what;
        EXPECT_FALSE(eulerStability(poles(c.c), c.limit * 1.001).stable) << c.what;
        EXPECT_TRUE(eulerStability(poles(c.c), c.limit * 0.999).stable) << c.what;
    }
}

// Poles on the imaginary axis, as single-precision coefficients put them
// there: simple ones with the rest in the left half-plane are the boundary,
// where Euler is unstable at every step.
TEST(Analysis, StabilityHasABoundary)
{
    const struct {
        const char* what;
        Coefficients c;
        Stability expected;
    } cases[] = {
        {"(p+1)³", {1, 3, 3, 1}, Stability::stable},
        {"(p²+1)(p+1)", {1, 1, 1, 1}, Stability::marginal},
        {"(p²+4)(p+2)", {1, 2, 4, 8}, Stability::marginal},
        {"(p²+0,3)(p+0,7), off the axis in single precision", {1, 0.7f, 0.3f, 0.21f}, Stability::marginal},
        {"an integrator p(p+1)(p+2)", {1, 3, 2, 0}, Stability::marginal},
        {"p(p²+1): three simple poles on the axis", {1, 0, 1, 0}, Stability::marginal},
        {"(p²+1)(p+1) with a3 a little above", {1, 1, 1, 1.0001f}, Stability::unstable},
        {"(p²+1)(p+1) with a3 a little below", {1, 1, 1, 0.9999f}, Stability::stable},
        {"a double pole at 0, p²(p+1)", {1, 1, 0, 0}, Stability::unstable},
        {"p³", {1, 0, 0, 0}, Stability::unstable},
        {"p³ + 1", {1, 0, 0, 1}, Stability::unstable},
        {"large and small poles, p(p+1000)(p+2000)", {1, 3000, 2'000'000, 0}, Stability::marginal},
        {"a slow pole beside fast ones, (p+0,001)(p+1000)²", {1, 2000.001f, 1'000'002, 1000}, Stability::stable},
        // A pole is 0 below 10^-12 of the largest, whatever its own size: the
        // same slow pole is 5·10^-12 of 2·10^5 and 5·10^-13 of 2·10^6.
        {"(p+10^-9)(p+1000)(p+2000): 0 beside the others", {1, 3000, 2'000'000, 0.002f}, Stability::marginal},
        {"(p+10^-6)(p+10^5)(p+2·10^5): a slow pole", {1, 300'000, 2e10f, 20'000}, Stability::stable},
        {"(p+10^-6)(p+10^6)(p+2·10^6): 0 beside the others", {1, 3'000'000, 2e12f, 2'000'000}, Stability::marginal},
        {"a pair with a damping ratio of 5·10^-7, −0,5 ± 10^6·i", {1, 2, 1e12f, 1e12f}, Stability::marginal},
    };
    for (const auto& c : cases) {
        const std::vector<Pole> roots = poles(c.c);
        EXPECT_EQ(stability(roots), c.expected) << c.what;
        const EulerStability euler = eulerStability(roots, 1e-9);
        EXPECT_EQ(euler.stable, c.expected == Stability::stable) << c.what;
        EXPECT_EQ(euler.maxStableDt.has_value(), c.expected == Stability::stable) << c.what;
    }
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

    const StepMetrics m = exactStepMetrics(stateSpace(c), poles(c), 1, 5, 10);
    EXPECT_NEAR(*m.undershoot, 100 * (3 / std::numbers::e - 1), 1e-12);
    EXPECT_NEAR(*m.settlingMin, 1 - 3 / std::numbers::e, 1e-14);
    EXPECT_EQ(*m.riseTime, 0); // already at 10 % and 90 % at 0+
    EXPECT_EQ(*m.peak, 1);
    EXPECT_EQ(*m.peakTime, 0);
}

// The exact response and its metrics against SciPy (scripts/exact_reference.py
// made these values; the coefficients are the single-precision ones the
// program reads): the response at 0,5, 1, 2 and 5 s, and rise time, settling
// time, settling min and max, overshoot, undershoot, peak and peak time over
// [0, T] with the 5 % band.
struct ExactCase {
    const char* name;
    std::array<double, 8> coefficients; // a0 … a3, b0 … b3
    double T;
    std::array<double, 4> y;
    std::optional<double> rise, settling, settlingMin, settlingMax;
    double overshoot, undershoot, peak, peakTime;

    Coefficients c() const
    {
        const auto& k = coefficients;
        return {float(k[0]), float(k[1]), float(k[2]), float(k[3]), float(k[4]), float(k[5]), float(k[6]),
                float(k[7])};
    }
};

void PrintTo(const ExactCase& c, std::ostream* out) { *out << c.name; }

class AgainstSciPy : public testing::TestWithParam<ExactCase> {};

void expectClose(std::optional<double> actual, std::optional<double> expected, double scale, const char* what)
{
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (actual) {
        EXPECT_NEAR(*actual, *expected, 1e-9 * scale) << what;
    }
}

TEST_P(AgainstSciPy, ExactResponseAndItsMetrics)
{
    const ExactCase& e = GetParam();
    const Coefficients c = e.c();
    const double yfinal = double(c.b3) / c.a3;
    // Across gaps of seconds the stiff system's exponential is good to a few 10^-12.
    const std::vector<double> y = ExactResponse(stateSpace(c)).at({0.5, 1, 2, 5});
    for (std::size_t i = 0; i < e.y.size(); ++i)
        EXPECT_NEAR(y[i], e.y[i], 1e-11 * std::fabs(yfinal)) << "y at " << i;

    // The same figures whatever the step, also one at which Euler overflows;
    // the times to 10^-9 of T, the values to 10^-9 of the final value.
    for (const float step : {float(e.T) / 50, float(e.T) / 20000}) {
        const Analysis a = analysedRun(c, step, float(e.T));
        ASSERT_TRUE(a.exactMetrics) << "dt " << step;
        const StepMetrics& m = *a.exactMetrics;
        const double magnitude = std::fabs(yfinal);
        expectClose(m.riseTime, e.rise, e.T, "rise");
        expectClose(m.settlingTime, e.settling, e.T, "settling");
        expectClose(m.settlingMin, e.settlingMin, magnitude, "settling min");
        expectClose(m.settlingMax, e.settlingMax, magnitude, "settling max");
        expectClose(m.overshoot, e.overshoot, 100, "overshoot");
        expectClose(m.undershoot, e.undershoot, 100, "undershoot");
        expectClose(m.peak, e.peak, magnitude, "peak");
        expectClose(m.peakTime, e.peakTime, e.T, "peak time");
        EXPECT_LE(*m.peakTime, e.T);
    }
}

// With the numerator's terms carried as they should be, Euler follows every
// one of these systems within 1 % at a step well inside its stability limit.
TEST_P(AgainstSciPy, EulerFollowsWithinOnePercent)
{
    const ExactCase& e = GetParam();
    const Coefficients c = e.c();
    const float step = *eulerStability(poles(c), 0).maxStableDt > 0.005 ? 0.0005f : 0.0001f;
    const Analysis a = analysedRun(c, step, float(e.T));
    EXPECT_LT(*a.maxErrorRelative, 0.01);
}

// The Euler settling time is the crossing between the run's own ts and the
// next step's time (ts + dt in single precision), and it is there whenever
// the run counts as settled: the analysis tests the run's samples against
// the run's own edges.
void expectTheRunsSettling(const Coefficients& c, float dt, float T)
{
    RecordedChart chart;
    CalculationResult result;
    AnalysisCollector collector(settlingBandPercent);
    simulate(c, {dt, T}, chart, result, collector);
    const std::optional<double> settling =
        collector.analysis(chart.series[series::response]).value().eulerMetrics.value().settlingTime;
    if (*result.settled) {
        EXPECT_TRUE(settling) << "dt " << dt;
    }
    if (settling) {
        const float ts = *result.settlingTime;
        EXPECT_GE(*settling, ts) << "dt " << dt;
        EXPECT_LE(*settling, float(dt + Extended(ts))) << "dt " << dt;
    }
}

TEST_P(AgainstSciPy, EulerSettlesRightAfterTheRunsTs)
{
    const ExactCase& e = GetParam();
    const Coefficients c = e.c();
    const float step = *eulerStability(poles(c), 0).maxStableDt > 0.005 ? 0.0005f : 0.0001f;
    for (const float dt : {step, step / 3})
        expectTheRunsSettling(c, dt, float(e.T));
}

// Its last sample outside lies between the stored edge and the exact one.
TEST(Analysis, EulerSettlesRightAfterTheRunsTsNearTheEdge)
{
    expectTheRunsSettling({2.042f, 24.793f, 22.67f, 2.9139f, 0, -1.3799f, 0.65441f, -1.8451f}, 0.0001f, 64.8f);
}

INSTANTIATE_TEST_SUITE_P(Systems, AgainstSciPy, testing::Values(
    ExactCase{"TripleLag", {1.0, 3.0, 3.0, 1.0, 0.0, 0.0, 0.0, 1.0}, 10,
              {0.014387677966970693, 0.0803013970713942, 0.32332358381693654, 0.8753479805169189},
              4.220255009584887, 6.295793621871987, 0.8999999999999999, 0.9972306042844885,
              0.0, 0.0, 0.9972306042844885, 10.0},
    ExactCase{"TripleLagCutShort", {1.0, 3.0, 3.0, 1.0, 0.0, 0.0, 0.0, 1.0}, 5,
              {0.014387677966970693, 0.0803013970713942, 0.32332358381693654, 0.8753479805169189},
              {}, {}, {}, {},
              0.0, 0.0, 0.8753479805169189, 5.0},
    ExactCase{"UnderdampedWithFastPole", {1.0, 12.0, 24.0, 40.0, 0.0, 0.0, 4.0, 40.0}, 10,
              {0.3402998466082984, 0.8494256348541126, 1.1531227684140497, 1.0021701167393258},
              0.8187864736641737, 2.6445466101521564, 0.8999999999999999, 1.1630335348215808,
              16.30335348215808, 0.0, 1.1630335348215808, 1.8137993642342183},
    ExactCase{"DirectTerm", {1.0, 3.0, 3.0, 1.0, 1.0, 0.0, 0.0, 1.0}, 10,
              {0.09020401043104975, -0.103638323514327, 0.1879883005803239, 0.8989307950137178},
              0.0, 5.863007209938858, -0.103638323514327, 1.0,
              0.0, 10.3638323514327, 1.0, 0.0},
    ExactCase{"SecondDerivative", {1.0, 3.0, 3.0, 1.0, 0.0, 1.0, 0.0, 1.0}, 10,
              {0.24183667535920825, 0.2642411176571155, 0.3233235838169366, 0.824813378023778},
              5.751797844091256, 6.871436436227201, 0.9, 0.9954146070939891,
              0.0, 0.0, 0.9954146070939891, 10.0},
    ExactCase{"AllFourTerms", {1.0, 3.0, 3.0, 1.0, 1.0, 1.0, 1.0, 1.0}, 10,
              {0.3934693402873666, 0.26424111765711533, 0.4586588670535492, 0.9326205300091452},
              0.0, 5.369640394807152, 0.26424111765711533, 1.0,
              0.0, 0.0, 1.0, 0.0},
    ExactCase{"DirectTermOvershoots", {2.0, 3.0, 4.0, 1.0, 1.0, 0.0, 2.0, 1.0}, 20,
              {0.26239490397278137, 0.25972590218182856, 0.5885857711284385, 0.9280252042787149},
              3.1820831426032528, 7.523490883108831, 0.8999999999999999, 0.9990523399382158,
              0.0, 0.0, 0.9990523399382158, 20.0},
    ExactCase{"NegativeGain", {1.0, 2.0, 3.0, 1.0, 0.0, 0.0, 0.0, -2.0}, 30,
              {-0.03188020993911881, -0.1891295500168597, -0.7780134425580283, -1.7126981805995047},
              4.93162708717078, 7.532378291974819, -1.9999936989749152, -1.8000000000000003,
              0.0, 0.0, 1.9999936989749152, 30.0},
    ExactCase{"NonMinimumPhase", {1.0, 3.0, 3.0, 1.0, 0.0, 0.0, -1.0, 1.0}, 10,
              {-0.06142865449710847, -0.10363832351432688, 0.052653017343711195, 0.7911236430283506},
              3.922561238946425, 7.0525710212018256, 0.8999999999999998, 0.9949606077963643,
              0.0, 10.363832351432688, 0.9949606077963643, 10.0},
    ExactCase{"LightlyDamped", {1.0, 2.200000047683716, 4.400000095367432, 8.0, 0.0, 0.0, 0.0, 8.0}, 30,
              {0.12201994816814016, 0.6525534264943238, 1.5850590636951196, 1.4211694707497577},
              0.7142314848771063, 25.809829674528707, 0.4909449948116229, 1.5852694277094947,
              58.526942770949475, 0.0, 1.5852694277094947, 1.986796529926783},
    ExactCase{"Stiff", {1.0, 5003.0, 15002.0, 10000.0, 0.0, 0.0, 0.0, 10000.0}, 10,
              {0.15472267161086573, 0.39948337545663193, 0.7475982566604997, 0.9865668283809236},
              2.5896086398441525, 3.6763383665578555, 0.9, 0.9999091840388827,
              0.0, 0.0, 0.9999091840388827, 10.0},
    ExactCase{"Slow", {1.0, 0.15000000596046448, 0.007499999832361937, 0.0001250000059371814,
                       0.0, 0.0, 0.0, 0.0001250000059371814}, 200,
              {2.5558235696782163e-06, 2.006749454848312e-05, 0.00015465307717484492, 0.002161496778484892},
              84.40509045236325, 125.9158557364597, 0.8999999999999998, 0.9972306121313111,
              0.0, 0.0, 0.9972306121313111, 200.0},
    ExactCase{"SecondOrderTimesP10", {1.0, 10.600000381469727, 7.0, 10.0, 0.0, 1.0, 11.0, 10.0}, 20,
              {0.5253101419000853, 1.0148801912887313, 1.5615652895443088, 0.8237560942139299},
              0.7747388184069078, 9.910942080418689, 0.7797137043589644, 1.5916487979892766,
              59.16487979892766, 0.0, 1.5916487979892766, 2.3102606675500135},
    ExactCase{"FirstOrderTimesP10Squared", {1.0, 21.0, 120.0, 100.0, 0.0, 1.0, 20.0, 100.0}, 10,
              {0.3934693402873666, 0.6321205588285577, 0.864664716763387, 0.9932620530009143},
              2.1972245773362222, 2.9957322735539975, 0.9000000000000004, 0.9999546000702374,
              0.0, 0.0, 0.9999546000702374, 10.0}),
    [](const testing::TestParamInfo<ExactCase>& info) { return std::string(info.param.name); });

// b = a: the response is 1 from 0+ on, its peak reached at once in both.
TEST(Analysis, FlatResponsePeaksAtTheStart)
{
    const Analysis a = analysedRun({1, 3, 3, 1, 1, 3, 3, 1}, 0.0005f, 10);
    for (const StepMetrics& m : {a.exactMetrics.value(), a.eulerMetrics.value()}) {
        EXPECT_NEAR(*m.peak, 1, 1e-12);
        EXPECT_EQ(*m.peakTime, 0);
        EXPECT_EQ(*m.riseTime, 0);
        EXPECT_EQ(*m.settlingTime, 0);
    }
}

// A run far past the system's time scale: the exact figures still end at T.
TEST(Analysis, ExactPeakTimeStaysWithinALongEndTime)
{
    const Analysis a = analysedRun({1, 3, 3, 1, 0, 0, 0, 1}, 0.001f, 1000);
    EXPECT_EQ(*a.exactMetrics->peakTime, 1000);
    EXPECT_NEAR(*a.exactMetrics->peak, 1, 1e-15);
    EXPECT_NEAR(*a.exactMetrics->settlingTime, 6.295793621871987, 1e-9);
}

TEST(Analysis, UnstableSystemHasNoMetricsNorAdvice)
{
    const Analysis a = analysed({}).analysis; // p³ + 1: a pair of poles at 0,5 ± 0,866i
    EXPECT_EQ(a.stability, Stability::unstable);
    EXPECT_FALSE(a.exactMetrics);
    EXPECT_FALSE(a.eulerMetrics);
    EXPECT_FALSE(a.euler.maxStableDt);
    EXPECT_FALSE(a.euler.stable);
    EXPECT_FALSE(a.advice.dt);
    EXPECT_NEAR(a.poles[2].real(), 0.5, 1e-12);
    EXPECT_NEAR(a.poles[2].imag(), std::sqrt(0.75), 1e-12);
}

// A run that stops with an error still has its system: the poles, the
// stability, Euler's limit and the exact figures, none of the Euler ones.
TEST(Analysis, FailedRunStillAnalysesTheSystem)
{
    // An integrator: the band's b3/a3 divides by zero before the first step.
    const auto [integratorError, integrator] = analysedFailure({{1, 3, 2, 0, 0, 0, 0, 1}, {0.0005f, 10}});
    EXPECT_EQ(integratorError, "Floating point division by zero");
    ASSERT_EQ(integrator.poles.size(), 3u);
    EXPECT_NEAR(integrator.poles[0].real(), -2, 1e-15);
    EXPECT_NEAR(integrator.poles[1].real(), -1, 1e-15);
    EXPECT_EQ(integrator.poles[2], Pole(0));
    EXPECT_EQ(integrator.stability, Stability::marginal);
    EXPECT_FALSE(integrator.finalValue);
    EXPECT_FALSE(integrator.euler.stable);
    EXPECT_FALSE(integrator.euler.maxStableDt);
    EXPECT_FALSE(integrator.exactMetrics);
    EXPECT_FALSE(integrator.completed);
    EXPECT_FALSE(integrator.maxError);
    EXPECT_FALSE(integrator.advice.dt);

    // (p+1)(p+2)(p+5000) at a step beyond Euler's limit overflows; the exact
    // response settles as 1/((p+1)(p+2)) does.
    const auto [stiffError, stiff] = analysedFailure({{1, 5003, 15002, 10000, 0, 0, 0, 10000}, {0.0005f, 10}});
    EXPECT_EQ(stiffError, "Floating point overflow");
    EXPECT_EQ(stiff.stability, Stability::stable);
    EXPECT_NEAR(*stiff.euler.maxStableDt, 2.0 / 5000, 1e-15);
    EXPECT_EQ(stiff.finalValue, 1.0);
    ASSERT_TRUE(stiff.exactMetrics);
    EXPECT_NEAR(*stiff.exactMetrics->settlingTime, 3.6763383665578555, 1e-9);
    ASSERT_TRUE(stiff.eulerMetrics);
    EXPECT_FALSE(stiff.eulerMetrics->settlingTime);
    EXPECT_FALSE(stiff.completed);
    EXPECT_FALSE(stiff.maxError);
    EXPECT_FALSE(stiff.advice.dt);
}

// The advice is the largest step of the series up to T/1000 within 1 %:
// above the entered one when that is finer than it needs, below when it is
// too coarse or unstable, above when it is too small for single precision.
TEST(Analysis, StepAdviceLooksBothWays)
{
    const Coefficients lag{1, 3, 3, 1, 0, 0, 0, 1};
    const Analysis fine = analysedRun(lag, 0.0005f, 10);
    EXPECT_EQ(fine.advice.dt, 0.01f);
    EXPECT_TRUE(fine.advice.meetsTolerance);
    EXPECT_FALSE(fine.advice.enteredTooSmall);

    const Analysis coarse = analysedRun(lag, 0.2f, 10);
    EXPECT_GT(*coarse.maxErrorRelative, 0.01);
    EXPECT_EQ(coarse.advice.dt, 0.01f);
    EXPECT_FALSE(coarse.advice.enteredTooSmall);

    // At 2·10^-6 over 15 s the single-precision state loses its increments:
    // the curve flattens at 0,985.
    const Analysis tiny = analysedRun(lag, 0.000002f, 15);
    EXPECT_GT(*tiny.maxErrorRelative, 0.01);
    EXPECT_EQ(tiny.advice.dt, 0.01f);
    EXPECT_TRUE(tiny.advice.enteredTooSmall);

    // (p+1)(p+2)(p+5000) over 0,05 s: Euler is unstable at the entered step
    // (and still short of overflowing); the advice lies below the limit 2/5000.
    const Analysis stiff = analysedRun({1, 5003, 15002, 10000, 0, 0, 0, 10000}, 0.0005f, 0.05f);
    EXPECT_FALSE(stiff.euler.stable);
    EXPECT_NEAR(stiff.euler.growth, 1.5, 1e-6);
    EXPECT_EQ(stiff.advice.dt, 0.00005f);
    EXPECT_LT(*stiff.advice.dt, *stiff.euler.maxStableDt);

    // A direct term no longer keeps the advice from being found.
    EXPECT_EQ(analysedRun({1, 3, 3, 1, 1, 0, 0, 1}, 0.0005f, 10).advice.dt, 0.001f);

    // T/1000 = 1 is a member of the series itself, and (p+0,01)³ over 1000 s
    // is within 0,3 % at that step (computed independently): the advice.
    EXPECT_EQ(analysedRun({1, 0.03f, 0.0003f, 0.000001f, 0, 0, 0, 0.000001f}, 0.01f, 1000).advice.dt, 1.0f);
}

// A large direct term b0/a0 dominates the largest value, which hid a wrong
// tail: the error counts against the final value b3/a3, as the band does.
// At 10^-5 the single-precision states carry y − b0/a0 and lose their
// small increments; no step of the series meets 1 % with b0 = 1000, so the
// advice is the step with the smallest error, which is larger.
TEST(Analysis, StepAdviceJudgesTheErrorAgainstTheFinalValue)
{
    struct Case {
        float b0;
        bool meets;
    };
    for (const Case c : {Case{1000, false}, Case{10, true}}) {
        SCOPED_TRACE(c.b0);
        const Analysis a = analysedRun({1, 3, 3, 1, c.b0, 0, 0, 1}, 0.00001f, 10);
        EXPECT_EQ(a.errorScale, ErrorScale::finalValue);
        EXPECT_DOUBLE_EQ(*a.maxErrorRelative, *a.maxError); // the final value is 1
        EXPECT_GT(*a.maxErrorRelative, 0.01);
        ASSERT_TRUE(a.advice.dt);
        EXPECT_GT(*a.advice.dt, 0.00001f);
        EXPECT_EQ(a.advice.meetsTolerance, c.meets);
        EXPECT_TRUE(a.advice.enteredTooSmall);
    }
}

// Where the final value is 0 the error counts against the largest |exact|:
// p/(p+1)³, whose response t²·e^−t/2 rises to 2/e² at t = 2 and decays to 0.
TEST(Analysis, ErrorOfAResponseThatReturnsToZeroIsRelativeToItsLargestValue)
{
    const Analysis a = analysedRun({1, 3, 3, 1, 0, 0, 1, 0}, 0.0005f, 10);
    EXPECT_EQ(a.errorScale, ErrorScale::largestValue);
    EXPECT_NEAR(*a.maxErrorRelative, *a.maxError / 0.2706705664732254, 1e-9);
}

// The search on errors given by hand: the first step within 1 % from the
// top, the budget, the stop once the error grows on two smaller steps, and
// what it advises when no step meets 1 %.
TEST(Analysis, StepSearchStopsAtTheFirstFitTheBudgetOrAGrowingError)
{
    std::vector<float> tried;
    // The search over the steps from 0,01 down, with each step's error.
    const auto search = [&](std::int64_t budget, std::optional<float> known, std::function<double(float)> error,
                            std::function<bool(float)> usable = [](float) { return true; }) {
        tried.clear();
        const StepSeriesSearch s{0.015, 15, budget, known.value_or(0.0005f),
                                 known ? std::optional(error(*known)) : std::nullopt, usable};
        return searchStepSeries(s, [&](const std::vector<float>& steps, const std::function<bool(double)>& take) {
            for (const float dt : steps) {
                tried.push_back(dt);
                if (!take(error(dt)))
                    return;
            }
        });
    };
    // Falls with the step down to 0,001 and only there fits.
    const auto falling = [](float dt) { return dt * 9.0; };
    StepAdvice advice = search(1'000'000, std::nullopt, falling);
    EXPECT_EQ(advice.dt, 0.001f);
    EXPECT_TRUE(advice.meetsTolerance);
    EXPECT_EQ(tried, (std::vector<float>{0.01f, 0.005f, 0.002f, 0.001f}));

    // The same with a budget for the first three runs only: the best of them.
    advice = search(1500 + 3000 + 7500, std::nullopt, falling);
    EXPECT_EQ(advice.dt, 0.002f);
    EXPECT_FALSE(advice.meetsTolerance);
    EXPECT_EQ(tried.size(), 3u);
    // ... unless a step further down is the one whose error is known.
    advice = search(1500 + 3000 + 7500, 0.0005f, [](float dt) { return dt == 0.0005f ? 0.005 : 0.5; });
    EXPECT_EQ(advice.dt, 0.0005f);
    EXPECT_TRUE(advice.meetsTolerance);
    EXPECT_FALSE(advice.enteredTooSmall);
    EXPECT_EQ(tried, (std::vector<float>{0.01f, 0.005f, 0.002f}));

    // Lowest at 0,002 and above 1 % everywhere: two growths and no more;
    // the advice is the step with the smallest error, and the entered step
    // below it is too small.
    const auto valley = [](float dt) { return 0.02 + std::fabs(std::log10(dt / 0.002)); };
    advice = search(1'000'000'000, 0.0005f, valley);
    EXPECT_EQ(advice.dt, 0.002f);
    EXPECT_FALSE(advice.meetsTolerance);
    EXPECT_TRUE(advice.enteredTooSmall);
    EXPECT_EQ(tried, (std::vector<float>{0.01f, 0.005f, 0.002f, 0.001f}));
    // An entered step at the bottom of the valley is not too small.
    advice = search(1'000'000'000, 0.002f, valley);
    EXPECT_EQ(advice.dt, 0.002f);
    EXPECT_FALSE(advice.enteredTooSmall);

    // Within 1 % at the entered step, yet a larger step is better still.
    advice = search(1'000'000, 0.001f, [](float dt) { return dt > 0.003f ? 0.02 : dt == 0.002f ? 0.004 : 0.008; });
    EXPECT_EQ(advice.dt, 0.002f);
    EXPECT_TRUE(advice.enteredTooSmall);
    // Equal errors are no reason.
    advice = search(1'000'000, 0.001f, [](float dt) { return dt > 0.003f ? 0.02 : 0.008; });
    EXPECT_EQ(advice.dt, 0.002f);
    EXPECT_FALSE(advice.enteredTooSmall);

    // Steps passed over cost nothing and do not count as growth; failed
    // runs are never advised.
    advice = search(1'000'000, std::nullopt, [](float) { return 0.005; }, [](float dt) { return dt < 0.003f; });
    EXPECT_EQ(advice.dt, 0.002f);
    EXPECT_EQ(tried, (std::vector<float>{0.002f}));
    advice = search(1'000'000, std::nullopt, [](float) { return std::numeric_limits<double>::infinity(); });
    EXPECT_FALSE(advice.dt);
    EXPECT_EQ(tried.size(), 8u); // infinity never grows: all the budget affords

    // The series starts at the limit where the limit is one of its members,
    // below it where it is not.
    const std::pair<double, float> starts[] = {{1, 1}, {0.999, 0.5f}, {1.001, 1}, {0.5, 0.5f}, {20, 20}};
    for (const auto& [limit, first] : starts) {
        const StepSeriesSearch s{limit, 1000, 1'000'000, 0.0005f, std::nullopt, [](float) { return true; }};
        const auto firstFits = [](const std::vector<float>&, const std::function<bool(double)>& take) { take(0.0); };
        EXPECT_EQ(searchStepSeries(s, firstFits).dt, first) << limit;
    }
}

// Only a run without a step succeeds with a0 = 0.
TEST(Analysis, NoSystemToAnalyseWithoutA0)
{
    AnalysisCollector collector(settlingBandPercent);
    RecordedChart chart;
    CalculationResult result;
    simulate({0, 0, 0, 1, 0, 0, 0, 1}, {0.0005f, 0}, chart, result, collector);
    EXPECT_FALSE(collector.analysis(chart.series[series::response]));
    EXPECT_FALSE(collector.analysisOfSystem(chart.series[series::response]));
}

// Samples given by hand: the band crossings and what is undefined. The band
// is the run's around 2: the single-precision edges 2,1f and 1,9f.
struct MetricsCase {
    const char* name;
    std::vector<std::pair<float, float>> samples; // yfinal = 2, band 5 %
    std::optional<double> rise, settling, overshoot, undershoot, peak, peakTime;
};

void PrintTo(const MetricsCase& c, std::ostream* out) { *out << c.name; }

class Metrics : public testing::TestWithParam<MetricsCase> {};

TEST_P(Metrics, FromSamples)
{
    const MetricsCase& c = GetParam();
    StepMetricsTracker tracker(2, SettlingBand(2.1f, 1.9f));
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
    // Crosses 10 % (0,2) at 0,2/0,75, 90 % (1,8) at 2,2 and the upper edge 2,1f just after 4,6.
    MetricsCase{"overshootsAndReturns", {{0, 0}, {1, 0.75f}, {3, 2.5f}, {4, 2.25f}, {5, 2}}, 2.2 - 0.2 / 0.75,
                4 + (2.25 - double(2.1f)) / 0.25, 25.0, 0.0, 2.5, 3.0},
    // In units of yfinal from −0,25 to 1: 10 % at 0,28, 90 % at 0,92, the lower edge 1,9f just before 0,96.
    MetricsCase{"dipsBelowZeroFirst", {{0, -0.5f}, {1, 2}}, 0.64, (double(1.9f) / 2 + 0.25) / 1.25, 0.0, 25.0, 2.0,
                1.0},
    // 1,9f lies below 0,95·2: on the stored edge is inside, as the run counts it.
    MetricsCase{"onTheStoredEdge", {{0, 0}, {1, 1.9f}}, 0.8 / (double(1.9f) / 2), 1.0, 0.0, 0.0, double(1.9f), 1.0}),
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
