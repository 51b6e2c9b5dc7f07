// The analysis does not depend on the unit a system's time is written in:
// G(τ·p) over T·τ with step dt·τ has τ times the times of G(p), the same
// values, and its poles divided by τ. With τ a power of two the float cells,
// the step and the whole Euler run scale exactly, and so must every figure;
// with a decimal τ each τ has cells rounded of their own, whose figures are
// checked against values computed independently from them
// (scripts/exact_reference.py --scale) and against the system in seconds.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <complex>
#include <charconv>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/analysis.h"
#include "analysis/exact_response.h"
#include "analysis/step_advice.h"
#include "calc/calculate.h"
#include "calc/recorded_chart.h"
#include "calc/simulation.h"
#include "input/calculation_error.h"
#include "input/cell_texts.h"
#include "input/read_input.h"
#include "input/transfer_function_cells.h"

namespace {

struct ScaledRun {
    Coefficients c;
    float dt = 0, T = 0;
    CalculationResult result;
    Analysis analysis;
    std::vector<double> exactAtFractions; // of T
};

constexpr std::array<double, 4> fractionsOfT{0.05, 0.2, 0.5, 1.0};

ScaledRun analysedRun(const Coefficients& c, float dt, float T)
{
    ScaledRun run;
    run.c = c;
    run.dt = dt;
    run.T = T;
    RecordedChart chart;
    AnalysisCollector collector(settlingBandPercent);
    simulate(c, {dt, T}, chart, run.result, collector);
    run.analysis = collector.analysis(chart.series[series::response]).value();
    run.analysis.advice = adviseStep(collector, run.analysis);
    std::vector<double> times;
    for (const double f : fractionsOfT)
        times.push_back(double(T) * f);
    run.exactAtFractions = collector.exactResponse().at(times);
    return run;
}

// The cells --tf writes for a transfer function, as the calculation reads them.
Coefficients typed(const std::string& text)
{
    CellTexts cells;
    writeTransferFunction(cells, text, '.');
    return readInput(cells, '.').coefficients;
}

// A system written in seconds, and in the time unit τ. T/1000, the step
// advice's largest step, lies off the 1-2-5 series: T·τ rounded below it
// would leave the series member just above, which the run cannot take.
struct System {
    const char* name;
    std::array<double, 8> cells; // a0 … b3 in seconds; padded systems leave them 0
    const char* transferFunction; // with t for τ, or null
    float T, dt;

    Coefficients at(double tau) const
    {
        if (transferFunction) {
            char digits[32];
            const std::string tauText(digits, std::to_chars(digits, digits + sizeof digits, tau).ptr);
            std::string text;
            for (const char* c = transferFunction; *c; ++c)
                text += *c == 't' ? tauText : std::string(1, *c);
            return typed(text);
        }
        const auto scaled = [&](int i) { return float(cells[i] * std::pow(tau, 3 - i % 4)); };
        return {scaled(0), scaled(1), scaled(2), scaled(3), scaled(4), scaled(5), scaled(6), scaled(7)};
    }
};

void PrintTo(const System& s, std::ostream* out) { *out << s.name; }

const System systems[] = {
    {"TripleLag", {1, 3, 3, 1, 0, 0, 0, 1}, nullptr, 12, 0.0005f},
    {"UnderdampedWithFastPole", {1, 12, 24, 40, 0, 0, 4, 40}, nullptr, 12, 0.0005f},
    {"NonMinimumPhase", {1, 3, 3, 1, 0, 0, -1, 1}, nullptr, 12, 0.0005f},
    {"LightlyDamped", {1, 2.2f, 4.4f, 8, 0, 0, 0, 8}, nullptr, 30, 0.0005f},
    {"DirectTermOvershoots", {2, 3, 4, 1, 1, 0, 2, 1}, nullptr, 24, 0.0005f},
    {"PaddedLag", {}, "1/(t*p+1)", 12, 0.0005f},
    {"PaddedComplexPair", {}, "1/(t^2*p^2+0.6*t*p+1)", 24, 0.0005f},
};

// |actual − expected| within `tolerance` of `scale`.
void expectNear(std::optional<double> actual, std::optional<double> expected, double scale, double tolerance,
                const std::string& what)
{
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what;
    if (actual) {
        EXPECT_NEAR(*actual, *expected, tolerance * scale) << what;
    }
}

// The figures of the exact response of `scaled`, a run in the time unit τ,
// against those of `seconds` with its times converted: times within
// `tolerance` of T, values of the final value; and the verdicts.
void expectTheSameResponse(const ScaledRun& scaled, const ScaledRun& seconds, double tau, double tolerance)
{
    const Analysis& a = scaled.analysis;
    const Analysis& b = seconds.analysis;
    const double T = seconds.T, size = std::fabs(*b.finalValue);
    EXPECT_EQ(a.stability, b.stability);
    EXPECT_EQ(a.euler.stable, b.euler.stable);
    EXPECT_EQ(scaled.result.settled, seconds.result.settled);
    for (std::size_t i = 0; i < fractionsOfT.size(); ++i)
        expectNear(scaled.exactAtFractions[i], seconds.exactAtFractions[i], size, tolerance,
                   "exact y at " + std::to_string(fractionsOfT[i]) + " T");
    ASSERT_EQ(a.exactMetrics.has_value(), b.exactMetrics.has_value());
    if (!b.exactMetrics)
        return;
    const StepMetrics &m = *a.exactMetrics, &n = *b.exactMetrics;
    const auto inSeconds = [&](std::optional<double> t) { return t ? std::optional(*t / tau) : t; };
    expectNear(inSeconds(m.riseTime), n.riseTime, T, tolerance, "rise");
    expectNear(inSeconds(m.settlingTime), n.settlingTime, T, tolerance, "settling");
    expectNear(inSeconds(m.peakTime), n.peakTime, T, tolerance, "peak time");
    expectNear(m.settlingMin, n.settlingMin, size, tolerance, "settling min");
    expectNear(m.settlingMax, n.settlingMax, size, tolerance, "settling max");
    expectNear(m.peak, n.peak, size, tolerance, "peak");
    expectNear(m.overshoot, n.overshoot, 100, tolerance, "overshoot");
    expectNear(m.undershoot, n.undershoot, 100, tolerance, "undershoot");
}

class PowerOfTwoUnit : public testing::TestWithParam<System> {};

// The cells, the step and the Euler run scale exactly, so the figures are
// the same to far below 10^-9: the exact response is computed in a time
// unit of the system's own, a power of two that scales with it.
TEST_P(PowerOfTwoUnit, ScalesEveryFigureExactly)
{
    const System& s = GetParam();
    const ScaledRun seconds = analysedRun(s.at(1), s.dt, s.T);
    for (const int exponent : {-20, -10, 10}) {
        const double tau = std::ldexp(1.0, exponent);
        SCOPED_TRACE("τ = 2^" + std::to_string(exponent));
        const ScaledRun scaled = analysedRun(s.at(tau), float(s.dt * tau), float(s.T * tau));
        expectTheSameResponse(scaled, seconds, tau, 1e-9);
        const Analysis &a = scaled.analysis, &b = seconds.analysis;
        ASSERT_EQ(a.poles.size(), b.poles.size());
        for (std::size_t i = 0; i < a.poles.size(); ++i)
            EXPECT_LE(std::abs(a.poles[i] * tau - b.poles[i]), 1e-9 * std::abs(b.poles.back())) << "pole " << i;
        expectNear(a.euler.growth, b.euler.growth, 1, 1e-9, "Euler's growth");
        expectNear(*a.euler.maxStableDt / tau, b.euler.maxStableDt, *b.euler.maxStableDt, 1e-9, "largest stable step");
        EXPECT_EQ(*scaled.result.settlingTime / tau, *seconds.result.settlingTime);
        EXPECT_EQ(scaled.analysis.maxError, seconds.analysis.maxError);
        EXPECT_EQ(scaled.analysis.maxErrorRelative, seconds.analysis.maxErrorRelative);
        const StepMetrics &m = *scaled.analysis.eulerMetrics, &n = *seconds.analysis.eulerMetrics;
        EXPECT_EQ(*m.settlingTime / tau, *n.settlingTime);
        EXPECT_EQ(m.peak, n.peak);
    }
}

INSTANTIATE_TEST_SUITE_P(Systems, PowerOfTwoUnit, testing::ValuesIn(systems),
                         [](const testing::TestParamInfo<System>& info) { return std::string(info.param.name); });

// A system in a decimal unit τ, its cells as they round, and the figures
// computed independently from those cells.
struct ScaledCase {
    const char* name;
    double tau;
    std::array<double, 8> cells;
    float T, dt;
    std::array<double, 4> y; // the exact response at fractionsOfT
    std::optional<double> rise, settling, settlingMin, settlingMax;
    double overshoot, undershoot, peak, peakTime;
    std::vector<std::complex<double>> poles;

    Coefficients c() const
    {
        const auto k = cells;
        return {float(k[0]), float(k[1]), float(k[2]), float(k[3]),
                float(k[4]), float(k[5]), float(k[6]), float(k[7])};
    }
};

void PrintTo(const ScaledCase& c, std::ostream* out) { *out << c.name << " at τ = " << c.tau; }

class DecimalUnit : public testing::TestWithParam<ScaledCase> {};

TEST_P(DecimalUnit, GivesTheIndependentFiguresOfItsOwnCells)
{
    const ScaledCase& e = GetParam();
    const ScaledRun run = analysedRun(e.c(), e.dt, e.T);
    const Analysis& a = run.analysis;
    const double size = std::fabs(*a.finalValue);
    for (std::size_t i = 0; i < e.y.size(); ++i)
        EXPECT_NEAR(run.exactAtFractions[i], e.y[i], 1e-9 * size) << "y at " << fractionsOfT[i] << " T";
    ASSERT_EQ(a.poles.size(), e.poles.size());
    for (std::size_t i = 0; i < a.poles.size(); ++i)
        EXPECT_LE(std::abs(a.poles[i] - e.poles[i]), 1e-9 * std::abs(e.poles.back())) << "pole " << i;
    ASSERT_TRUE(a.exactMetrics);
    const StepMetrics& m = *a.exactMetrics;
    expectNear(m.riseTime, e.rise, e.T, 1e-9, "rise");
    expectNear(m.settlingTime, e.settling, e.T, 1e-9, "settling");
    expectNear(m.settlingMin, e.settlingMin, size, 1e-9, "settling min");
    expectNear(m.settlingMax, e.settlingMax, size, 1e-9, "settling max");
    expectNear(m.overshoot, e.overshoot, 100, 1e-9, "overshoot");
    expectNear(m.undershoot, e.undershoot, 100, 1e-9, "undershoot");
    expectNear(m.peak, e.peak, size, 1e-9, "peak");
    expectNear(m.peakTime, e.peakTime, e.T, 1e-9, "peak time");
}

// Each decimal τ rounds its cells on its own: the exact response agrees
// with the system in seconds to about the cells' rounding, and so do the
// verdicts and the advice's member of the series. The poles may not: a
// triple one splits by the cube root of the rounding, and is checked
// against the independent roots of its own cells above. Nor need the Euler
// error, a difference of two close curves, of which the Euler one carries
// single precision's noise over twenty thousand steps.
TEST_P(DecimalUnit, AgreesWithTheSystemInSeconds)
{
    const ScaledCase& e = GetParam();
    const System& s = *std::ranges::find_if(systems, [&](const System& s) { return std::string(s.name) == e.name; });
    const ScaledRun seconds = analysedRun(s.at(1), s.dt, s.T);
    const ScaledRun scaled = analysedRun(e.c(), e.dt, e.T);
    expectTheSameResponse(scaled, seconds, e.tau, 1e-6);
    expectNear(scaled.analysis.maxErrorRelative, seconds.analysis.maxErrorRelative, 1, 1e-5, "Euler's error");
    EXPECT_EQ(scaled.analysis.advice.meetsTolerance, seconds.analysis.advice.meetsTolerance);
    expectNear(*scaled.analysis.advice.dt / e.tau, *seconds.analysis.advice.dt, *seconds.analysis.advice.dt, 1e-6,
               "advice");
}

INSTANTIATE_TEST_SUITE_P(Systems, DecimalUnit, testing::Values(
    ScaledCase{"TripleLag", 1e-6, {1.000000045813705e-18, 2.9999999880125916e-12, 3.000000106112566e-06, 1.0, 0.0, 0.0, 0.0, 1.0}, 1.2000000424450263e-05f, 4.999999858590343e-10f,
               {0.023115289192749248, 0.430291269073023, 0.9380311885048993, 0.9994777405183527},
               4.2202552481480795e-06, 6.295794057502728e-06, 0.9, 0.9994777405183527,
               0.0, 0.0, 0.9994777405183527, 1.2000000424450263e-05,
               {{-1002728.1743743415, -4753.645976492556}, {-1002728.1743743415, 4753.645976492556}, {-994543.5018228006, 0.0}}},
    ScaledCase{"TripleLag", 1e-3, {9.999999717180685e-10, 3.000000106112566e-06, 0.003000000026077032, 1.0, 0.0, 0.0, 0.0, 1.0}, 0.012000000104308128f, 4.999999987376214e-07f,
               {0.023115288383030765, 0.430291250823563, 0.938031196057693, 0.9994777425626068},
               0.0042202550675870375, 0.006295793649349589, 0.9, 0.9994777425626068,
               0.0, 0.0, 0.9994777425626068, 0.012000000104308128,
               {{-1004.7858784312754, 0.0}, {-997.6071562635451, -4.111815098794699}, {-997.6071562635451, 4.111815098794699}}},
    ScaledCase{"UnderdampedWithFastPole", 1e-6, {1.000000045813705e-18, 1.1999999952050366e-11, 2.4000000848900527e-05, 40.0, 0.0, 0.0, 3.999999989900971e-06, 40.0}, 1.2000000424450263e-05f, 4.999999858590343e-10f,
               {0.4486814088742524, 1.0923407192173546, 1.0025847845596454, 0.9999988743005702},
               8.187864866058569e-07, 2.6445465906268125e-06, 0.9, 1.163033518230469,
               16.303351823046896, 1.5557538194652854e-59, 1.163033518230469, 1.8137993752280294e-06,
               {{-9999999.29645629, 0.0}, {-1000000.0529148217, -1732050.8053556145}, {-1000000.0529148217, 1732050.8053556145}}},
    ScaledCase{"UnderdampedWithFastPole", 1e-3, {9.999999717180685e-10, 1.2000000424450263e-05, 0.024000000208616257, 40.0, 0.0, 0.0, 0.004000000189989805, 40.0}, 0.012000000104308128f, 4.999999987376214e-07f,
               {0.4486813925806555, 1.0923407476817397, 1.0025847867212287, 0.9999988742920317},
               0.0008187864896292282, 0.0026445466673223218, 0.9, 1.1630335358021673,
               16.30335358021673, 0.0, 1.1630335358021673, 0.0018137993973449857,
               {{-10000.000817152344, 0.0}, {-999.9999733405591, -1732.0507612612541}, {-999.9999733405591, 1732.0507612612541}}},
    ScaledCase{"NonMinimumPhase", 1e-6, {1.000000045813705e-18, 2.9999999880125916e-12, 3.000000106112566e-06, 1.0, 0.0, 0.0, -9.999999974752427e-07, 1.0}, 1.2000000424450263e-05f, 4.999999858590343e-10f,
               {-0.07567080763855749, 0.16902357237600782, 0.893413653941083, 0.99903535647419},
               3.922561496532213e-06, 7.052571480833536e-06, 0.9, 0.99903535647419,
               0.0, 10.363832190990543, 0.99903535647419, 1.2000000424450263e-05,
               {{-1002728.1743743415, -4753.645976492556}, {-1002728.1743743415, 4753.645976492556}, {-994543.5018228006, 0.0}}},
    ScaledCase{"NonMinimumPhase", 1e-3, {9.999999717180685e-10, 3.000000106112566e-06, 0.003000000026077032, 1.0, 0.0, 0.0, -0.0010000000474974513, 1.0}, 0.012000000104308128f, 4.999999987376214e-07f,
               {-0.07567081179378489, 0.16902353890811253, 0.8934136532131667, 0.9990353595574399},
               0.003922561285177906, 0.0070525710744251185, 0.9, 0.9990353595574399,
               0.0, 10.363832999413638, 0.9990353595574399, 0.012000000104308128,
               {{-1004.7858784312754, 0.0}, {-997.6071562635451, -4.111815098794699}, {-997.6071562635451, 4.111815098794699}}},
    ScaledCase{"LightlyDamped", 1e-6, {1.000000045813705e-18, 2.199999947841147e-12, 4.4000003072142135e-06, 8.0, 0.0, 0.0, 0.0, 8.0}, 2.9999999242136255e-05f, 4.999999858590343e-10f,
               {1.3085525128877733, 0.9487188818007857, 1.1096560093718355, 1.0293125204613693},
               7.142314853560842e-07, 2.580982980566224e-05, 0.49094497993978636, 1.5852694184133407,
               58.526941841334065, 0.0, 1.5852694184133407, 1.9867965211205452e-06,
               {{-1999999.8434771835, 0.0}, {-100000.00178690976, -1997498.467942704}, {-100000.00178690976, 1997498.467942704}}},
    ScaledCase{"LightlyDamped", 1e-3, {9.999999717180685e-10, 2.2000001536071068e-06, 0.004399999976158142, 8.0, 0.0, 0.0, 0.0, 8.0}, 0.029999999329447746f, 4.999999987376214e-07f,
               {1.3085525160473266, 0.9487190122505404, 1.1096560413930865, 1.02931244457145},
               0.0007142314890544793, 0.025809829424728967, 0.49094502104476884, 1.5852694259462692,
               58.52694259462692, 1.5557538194652854e-59, 1.5852694259462692, 0.0019867965433203495,
               {{-2000.0001168904812, 0.0}, {-100.00004946844045, -1997.4984028662159}, {-100.00004946844045, 1997.4984028662159}}},
    ScaledCase{"DirectTermOvershoots", 1e-6, {2.00000009162741e-18, 2.9999999880125916e-12, 3.999999989900971e-06, 1.0, 1.000000045813705e-18, 0.0, 1.9999999949504854e-06, 1.0}, 2.4000000848900527e-05f, 4.999999858590343e-10f,
               {0.30439549769105023, 0.9331729198755382, 0.9884528591059923, 0.9997197329725546},
               3.182083122734687e-06, 7.523490969420512e-06, 0.9, 0.9997197329725546,
               0.0, 0.0, 0.9997197329725546, 2.4000000848900527e-05,
               {{-597072.8230140371, -1130605.7630520596}, {-597072.8230140371, 1130605.7630520596}, {-305854.2792576675, 0.0}}},
    ScaledCase{"DirectTermOvershoots", 1e-3, {1.999999943436137e-09, 3.000000106112566e-06, 0.004000000189989805, 1.0, 9.999999717180685e-10, 0.0, 0.0020000000949949026, 1.0}, 0.024000000208616257f, 4.999999987376214e-07f,
               {0.30439549702971325, 0.933172892226781, 0.9884528558611527, 0.9997197327952456},
               0.0031820832624597233, 0.007523490997757063, 0.9, 0.9997197327952456,
               0.0, 0.0, 0.9997197327952456, 0.024000000208616257,
               {{-597.0729165310665, -1130.6058070407403}, {-597.0729165310665, 1130.6058070407403}, {-305.85426241704977, 0.0}}},
    ScaledCase{"PaddedLag", 1e-6, {9.999999974752427e-07, 1.75, 875000.0, 124999999488.0, 0.0, 1.0, 750000.0, 124999999488.0}, 1.2000000424450263e-05f, 4.999999858590343e-10f,
               {0.4511883761687763, 0.9092820540250165, 0.9975212477832237, 0.9999938556605481},
               2.1972245810015365e-06, 2.9957322853986273e-06, 0.9, 0.9999938556605481,
               0.0, 1.5557538194652854e-59, 0.9999938556605481, 1.2000000424450263e-05,
               {{-1000000.0053673527, 0.0}, {-500000.0015712427, 0.0}, {-249999.9974797298, 0.0}}},
    ScaledCase{"PaddedLag", 1e-3, {0.0010000000474974513, 1.75, 875.0, 125000.0, 0.0, 1.0, 750.0, 125000.0}, 0.012000000104308128f, 4.999999987376214e-07f,
               {0.45118835495597187, 0.909282051344329, 0.9975212503990114, 0.9999938551978449},
               0.002197224550967082, 0.0029957321718584997, 0.9, 0.9999938551978449,
               0.0, 0.0, 0.9999938551978449, 0.012000000104308128,
               {{-999.9998733401245, 0.0}, {-500.00004749746034, 0.0}, {-249.99999604187934, 0.0}}},
    ScaledCase{"PaddedComplexPair", 1e-6, {9.999999960041972e-13, 1.0999999631167157e-06, 1.2999999523162842, 500000.0, 0.0, 0.0, 1.0, 500000.0}, 2.4000000848900527e-05f, 4.999999858590343e-10f,
               {0.5118608078856532, 1.1053789945596824, 0.9958045110688251, 1.0006465102294502},
               1.321339945774155e-06, 1.0137095849991872e-05, 0.861373248095048, 1.3723261508441176,
               37.232615084411755, 0.0, 1.3723261508441176, 3.293283940584651e-06,
               {{-500000.0159163287, 0.0}, {-299999.9757978849, -953939.1944376825}, {-299999.9757978849, 953939.1944376825}}},
    ScaledCase{"PaddedComplexPair", 1e-3, {9.999999974752427e-07, 0.0010999999940395355, 1.2999999523162842, 500.0, 0.0, 0.0, 1.0, 500.0}, 0.024000000208616257f, 4.999999987376214e-07f,
               {0.5118607815413183, 1.1053790389425435, 0.995804524224357, 1.0006465106039366},
               0.0013213399612166789, 0.010137095457916743, 0.8613732597266855, 1.372326142393974,
               37.23261423939741, 0.0, 1.372326142393974, 0.0032932839709015616,
               {{-500.00002386035504, 0.0}, {-299.9999864782068, -953.9391819802378}, {-299.9999864782068, 953.9391819802378}}}),
    [](const testing::TestParamInfo<ScaledCase>& info) {
        return std::string(info.param.name) + (info.param.tau < 1e-4 ? "Micro" : "Milli");
    });

} // namespace
