// The characteristic points a chart marks, on the exact response and on the
// Euler curve: where each lies, that a point which does not exist is
// absent, and why none exists.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "analysis/analysis.h"
#include "analysis/chart_characteristics.h"
#include "calc/calculate.h"
#include "calc/recorded_chart.h"
#include "input/cell_texts.h"

namespace {

using Curve = CharacteristicPoints::Curve;

struct AnalysedRun {
    RecordedChart chart;
    CalculationResult result;
    Analysis analysis;

    CharacteristicPoints on(Curve curve) const
    {
        return characteristicPoints(analysis, chart.series[series::response], curve);
    }
};

AnalysedRun analysed(const std::map<Cell, std::string>& texts)
{
    AnalysedRun run;
    CellTexts cells;
    for (const auto& [cell, text] : texts)
        cells.setText(cell, text);
    RecordedLabel label;
    AnalysisCollector collector(settlingBandPercent);
    calculate(cells, run.chart, label, ',', run.result, collector);
    run.analysis = collector.analysis(run.chart.series[series::response]).value();
    return run;
}

// 1/(p+1)³: y = 1 − e^{−t}(1 + t + t²/2), rising monotonically; its 10 %,
// 90 % and 95 % times by bisection.
double tripleLagResponse(double t) { return 1 - std::exp(-t) * (1 + t + t * t / 2); }

double reaches(double level)
{
    double low = 0, high = 10;
    for (int i = 0; i < 200; ++i) {
        const double middle = (low + high) / 2;
        (tripleLagResponse(middle) < level ? low : high) = middle;
    }
    return (low + high) / 2;
}

const std::map<Cell, std::string> tripleLag{{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}};

TEST(Characteristics, OnTheExactResponseOfTheTripleLag)
{
    const CharacteristicPoints p = analysed(tripleLag).on(Curve::exact);
    EXPECT_EQ(p.curve, Curve::exact);
    EXPECT_NEAR(p.riseStart->t, reaches(0.1), 1e-12);
    EXPECT_EQ(p.riseStart->y, 0.1);
    EXPECT_NEAR(p.riseEnd->t, reaches(0.9), 1e-12);
    EXPECT_EQ(p.riseEnd->y, 0.9);
    EXPECT_NEAR(*p.riseTime, reaches(0.9) - reaches(0.1), 1e-12);
    // On the line through the plotted points, a hair from the band's edge.
    EXPECT_NEAR(p.settling->t, reaches(0.95), 1e-12);
    EXPECT_NEAR(p.settling->y, 0.95, 1e-6);
    // Still rising at T: its largest value, at the end, is no peak.
    EXPECT_FALSE(p.peak);
    EXPECT_FALSE(p.overshoot);
    EXPECT_EQ(p.steadyState, 1.0);
    EXPECT_FALSE(p.absence);
}

// The Euler crossing lies between the last sample outside the band, which
// the calculation reports as ts and marks in blue, and the next one.
TEST(Characteristics, OnTheEulerCurveOfTheTripleLag)
{
    const AnalysedRun run = analysed(tripleLag);
    const CharacteristicPoints p = run.on(Curve::euler);
    EXPECT_EQ(p.curve, Curve::euler);
    const double ts = *run.result.settlingTime;
    EXPECT_GE(p.settling->t, ts);
    EXPECT_LE(p.settling->t, ts + 0.0005);
    EXPECT_NEAR(p.riseStart->t, reaches(0.1), 0.001);
    EXPECT_NEAR(p.riseEnd->t, reaches(0.9), 0.001);
    EXPECT_EQ(p.riseTime, run.analysis.eulerMetrics->riseTime);
    EXPECT_FALSE(p.peak);
}

// (p + 1)/((p² + 0,8p + 1)(p + 1)): ζ = 0,4, overshooting by
// e^(−πζ/√(1−ζ²)) at t = π/√(1−ζ²), long before the end; 1,8 in single
// precision is a little off.
TEST(Characteristics, AnOvershootIsMarkedAtItsPeakOnBothCurves)
{
    const AnalysedRun run = analysed({{Cell::a1, "1,8"}, {Cell::a2, "1,8"}, {Cell::a3, "1"}, {Cell::b2, "1"},
                                      {Cell::b3, "1"}, {Cell::T, "20"}});
    const double damped = std::sqrt(1 - 0.16);
    const double overshoot = std::exp(-0.4 * std::numbers::pi / damped);
    const CharacteristicPoints exact = run.on(Curve::exact);
    EXPECT_NEAR(exact.peak->t, std::numbers::pi / damped, 1e-6);
    EXPECT_NEAR(exact.peak->y, 1 + overshoot, 1e-6);
    EXPECT_NEAR(*exact.overshoot, 100 * overshoot, 1e-4);
    const CharacteristicPoints euler = run.on(Curve::euler);
    EXPECT_NEAR(euler.peak->t, exact.peak->t, 0.001);
    EXPECT_EQ(euler.overshoot, run.analysis.eulerMetrics->overshoot);
}

// −4(p+10)/((p²+2p+4)(p+10)): ζ = 0,5, ωn = 2, settling at −1 from above.
TEST(Characteristics, ANegativeGainPutsEveryPointBelowZero)
{
    const CharacteristicPoints p =
        analysed({{Cell::a1, "12"}, {Cell::a2, "24"}, {Cell::a3, "40"}, {Cell::b2, "-4"}, {Cell::b3, "-40"}})
            .on(Curve::exact);
    const double overshoot = std::exp(-0.5 * std::numbers::pi / std::sqrt(0.75));
    EXPECT_NEAR(p.peak->t, std::numbers::pi / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(p.peak->y, -(1 + overshoot), 1e-12);
    EXPECT_NEAR(*p.overshoot, 100 * overshoot, 1e-9);
    EXPECT_EQ(p.riseStart->y, -0.1);
    EXPECT_EQ(p.riseEnd->y, -0.9);
    EXPECT_LT(p.settling->y, 0);
    EXPECT_EQ(p.steadyState, -1.0);
}

using Absence = CharacteristicPoints::Absence;

struct AbsentCase {
    const char* name;
    std::map<Cell, std::string> cells;
    bool steadyState, rise, settling, peak;
    std::optional<Absence> absence;
};

void PrintTo(const AbsentCase& c, std::ostream* out) { *out << c.name; }

class AbsentPoints : public testing::TestWithParam<AbsentCase> {};

TEST_P(AbsentPoints, AreLeftOutOnBothCurves)
{
    const AbsentCase& c = GetParam();
    const AnalysedRun run = analysed(c.cells);
    for (const Curve curve : {Curve::exact, Curve::euler}) {
        const CharacteristicPoints p = run.on(curve);
        EXPECT_EQ(p.steadyState.has_value(), c.steadyState);
        EXPECT_EQ(p.riseStart.has_value(), c.rise);
        EXPECT_EQ(p.riseEnd.has_value(), c.rise);
        EXPECT_EQ(p.settling.has_value(), c.settling);
        EXPECT_EQ(p.peak.has_value(), c.peak);
        EXPECT_EQ(p.absence, c.absence);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AbsentPoints, testing::Values(
    AbsentCase{"unstable", {{Cell::b3, "1"}, {Cell::T, "3"}}, false, false, false, false, Absence::unstable},
    AbsentCase{"marginal", {{Cell::a1, "1"}, {Cell::a2, "1"}, {Cell::b3, "1"}}, false, false, false, false,
               Absence::marginal},
    // The defaults, 0/(p³ + 1), are unstable before their final value is 0.
    AbsentCase{"defaults", {}, false, false, false, false, Absence::unstable},
    // A stable system whose final value is 0 has a steady state but no
    // figures relative to it.
    AbsentCase{"finalValueZero", {{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b2, "1"}}, true, false, false, false,
               Absence::finalValueZero},
    // Over 0,1 s the lag never reaches 10 %, ends outside the band and is
    // still rising: nothing to mark.
    AbsentCase{"neverRises", {{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}, {Cell::T, "0,1"}}, true,
               false, false, false, Absence::notSettled},
    AbsentCase{"settles", {{Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::b3, "1"}}, true, true, true, false,
               std::nullopt},
    // Past its final value by T, still rising: no peak yet.
    AbsentCase{"overshootingAtTheEnd", {{Cell::a1, "1,8"}, {Cell::a2, "1,8"}, {Cell::a3, "1"}, {Cell::b2, "1"},
               {Cell::b3, "1"}, {Cell::T, "3"}}, true, true, false, false, std::nullopt},
    AbsentCase{"overshoots", {{Cell::a1, "1,8"}, {Cell::a2, "1,8"}, {Cell::a3, "1"}, {Cell::b2, "1"},
               {Cell::b3, "1"}, {Cell::T, "20"}}, true, true, true, true, std::nullopt}),
    [](const testing::TestParamInfo<AbsentCase>& info) { return std::string(info.param.name); });

// Exact values that were not computed for these points mark nothing on the
// exact curve.
TEST(Characteristics, WithoutTheExactValuesOfThePlottedPointsTheExactCurveHasNoPoints)
{
    AnalysedRun run = analysed(tripleLag);
    run.analysis.exactAtPlotted.clear();
    const CharacteristicPoints p = run.on(Curve::exact);
    EXPECT_FALSE(p.peak || p.riseStart || p.riseEnd || p.settling);
    EXPECT_TRUE(p.steadyState);
    EXPECT_TRUE(run.on(Curve::euler).riseStart);
}

} // namespace
