// The calculate command end to end on plain data: simulation, faults, the
// mended behaviours and the displayed results.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <ostream>

#include "calc/calculate.h"
#include "calc/recorded_chart.h"
#include "input/calculation_error.h"
#include "input/cell_texts.h"

namespace {

struct Outcome {
    CellTexts cells;
    RecordedChart chart;
    RecordedLabel label;
    CalculationResult result;
    std::optional<std::string> error;

    const std::vector<SeriesPoint>& response() const { return chart.series[series::response].points(); }
};

// Runs the calculate command on the given cells (the others empty) with the
// comma, on a chart and label that may already show an earlier run.
Outcome calculateWith(const std::map<Cell, std::string>& texts, const Outcome& earlier = {})
{
    Outcome run;
    run.chart = earlier.chart;
    run.label = earlier.label;
    for (const auto& [cell, text] : texts)
        run.cells.setText(cell, text);
    try {
        calculate(run.cells, run.chart, run.label, ',', run.result);
    } catch (const CalculationError& e) {
        run.error = e.message();
    }
    return run;
}

const std::map<Cell, std::string> thirdOrderLag{
    {Cell::a0, "1"}, {Cell::a1, "3"}, {Cell::a2, "3"}, {Cell::a3, "1"}, {Cell::b3, "1"}};

std::map<Cell, std::string> with(std::map<Cell, std::string> base, const std::map<Cell, std::string>& more)
{
    for (const auto& [cell, text] : more)
        base[cell] = text;
    return base;
}

// t after n steps of dt: the same single-precision sum the loop forms.
float timeAfter(int steps, float dt)
{
    float t = 0;
    for (int i = 0; i < steps; ++i)
        t = dt + t;
    return t;
}

// Results computed independently of this code.
struct Reference {
    const char* name;
    std::map<Cell, std::string> cells;
    double T;
    std::uint32_t plotInterval;
    std::size_t points;
    double firstX, firstY;
    float ts, tEnd, upper, lower;
    const char* label;
    const char* title;
};

void PrintTo(const Reference& r, std::ostream* out) { *out << r.name; }

class ReferenceRun : public testing::TestWithParam<Reference> {};

TEST_P(ReferenceRun, MatchesToTheLastBit)
{
    const Reference& r = GetParam();
    const Outcome run = calculateWith(r.cells);
    ASSERT_FALSE(run.error) << *run.error;
    EXPECT_EQ(run.result.plotInterval, r.plotInterval);
    ASSERT_EQ(run.response().size(), r.points);
    EXPECT_EQ(run.response().front().x, r.firstX);
    EXPECT_EQ(run.response().front().y, r.firstY);
    EXPECT_EQ(run.result.settlingTime, r.ts);
    EXPECT_EQ(run.result.endTime, r.tEnd);
    EXPECT_EQ(run.result.upper, r.upper);
    EXPECT_EQ(run.result.lower, r.lower);
    EXPECT_EQ(run.label.text, r.label);
    EXPECT_EQ(run.chart.title[0], "Переходная характеристика:");
    EXPECT_EQ(run.chart.title[1], r.title);

    EXPECT_EQ(run.chart.series[series::upperBand].points(),
              (std::vector<SeriesPoint>{{0, r.upper}, {r.T, r.upper}}));
    EXPECT_EQ(run.chart.series[series::lowerBand].points(),
              (std::vector<SeriesPoint>{{0, r.lower}, {r.T, r.lower}}));
    EXPECT_EQ(run.chart.series[series::marker].points(),
              (std::vector<SeriesPoint>{{r.ts, 0}, {r.ts, r.upper}}));
}

INSTANTIATE_TEST_SUITE_P(Independent, ReferenceRun, testing::Values(
    Reference{"ThirdOrderLag", thirdOrderLag, 10, 19, 1052, 0.007000000681728125, 4.531269581775632e-08,
              6.295228958129883f, 10.00031852722168f, 1.0499999523162842f, 0.949999988079071f,
              "Время п/п: 6,2952 сек", "a0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п=6,2952"},
    // A plot interval below 1 counts as 1 instead of failing.
    Reference{"EveryStepPlotted", with(thirdOrderLag, {{Cell::dt, "0,01"}, {Cell::T, "5"}}), 5, 1, 500, 0, 0,
              4.99001932144165f, 5.000019550323486f, 1.0499999523162842f, 0.949999988079071f,
              "Время п/п: 4,9900 сек",
              "a0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п - процесс не закончился"},
    // With a negative gain the band is tested against the ordered pair, so it settles.
    Reference{"NegativeGainSettles",
              {{Cell::a0, "1"}, {Cell::a1, "2"}, {Cell::a2, "3"}, {Cell::a3, "1"}, {Cell::b3, "-2"}, {Cell::T, "30"}},
              30, 59, 1017, 0.026999982073903084, -6.1221380747156218e-06,
              7.532228946685791f, 30.00032615661621f, -2.0999999046325684f, -1.899999976158142f,
              "Время п/п: 7,5322 сек", "a0=1,0000 a1=2,0000 a2=3,0000 a3=1,0000 Время п/п=7,5322"}),
    [](const testing::TestParamInfo<Reference>& info) { return std::string(info.param.name); });

// The numerator's p³ and p² terms: b1 spreads the second difference of the
// step over the second and third steps, b0 is split off as the direct term.
// Values computed independently of this code (scripts/euler_reference.py);
// the exact response's value beside the last point shows how close Euler
// now comes, within its own error at this step.
struct NumeratorReference {
    const char* name;
    std::map<Cell, std::string> cells;
    std::uint32_t plotInterval;
    std::size_t points;
    double firstX, firstY;
    float ts, tEnd;
    const char* label;
    double lastY, exactLastY;
};

void PrintTo(const NumeratorReference& r, std::ostream* out) { *out << r.name; }

class NumeratorRun : public testing::TestWithParam<NumeratorReference> {};

TEST_P(NumeratorRun, MatchesToTheLastBit)
{
    const NumeratorReference& r = GetParam();
    const Outcome run = calculateWith(r.cells);
    ASSERT_FALSE(run.error) << *run.error;
    EXPECT_EQ(run.result.plotInterval, r.plotInterval);
    ASSERT_EQ(run.response().size(), r.points);
    EXPECT_EQ(run.response().front().x, r.firstX);
    EXPECT_EQ(run.response().front().y, r.firstY);
    EXPECT_EQ(run.result.settlingTime, r.ts);
    EXPECT_EQ(run.result.endTime, r.tEnd);
    EXPECT_EQ(run.label.text, r.label);
    EXPECT_EQ(run.response().back().y, r.lastY);
    EXPECT_NEAR(run.response().back().y, r.exactLastY, 2e-4);
}

INSTANTIATE_TEST_SUITE_P(Independent, NumeratorRun, testing::Values(
    NumeratorReference{"B1", with(thirdOrderLag, {{Cell::b1, "1"}}), 19, 1052, 0.007000000681728125,
                       0.005950710736215115, 6.871461868286133f, 10.00031852722168f, "Время п/п: 6,8715 сек",
                       0.9953884482383728, 0.99539},
    NumeratorReference{"B0", with(thirdOrderLag, {{Cell::b0, "1"}, {Cell::T, "5"}}), 9, 1111, 0.0020000000949949026,
                       0.996999979019165, 4.9997053146362305f, 5.0002055168151855f, "Время п/п: 4,9997 сек",
                       0.8987416625022888, 0.89875},
    NumeratorReference{"AllFour", with(thirdOrderLag, {{Cell::b0, "1"}, {Cell::b1, "1"}, {Cell::b2, "1"}}), 19, 1052,
                       0.007000000681728125, 0.9880598783493042, 5.368854522705078f, 10.00031852722168f,
                       "Время п/п: 5,3689 сек", 0.9990876913070679, 0.99909},
    // The direct term 1/3 is no single-precision value: it stays extended.
    NumeratorReference{"B0OverA0", with(thirdOrderLag, {{Cell::a0, "3"}, {Cell::b0, "1"}}), 19, 1052,
                       0.007000000681728125, 0.33133235573768616, 9.999818801879883f, 10.00031852722168f,
                       "Время п/п: 9,9998 сек", 0.9335796236991882, 0.93368}),
    [](const testing::TestParamInfo<NumeratorReference>& info) { return std::string(info.param.name); });

// b = a is the transfer function 1: the direct term carries it all and the
// states stay at 0, so every output is exactly 1 and never leaves the band.
TEST(Simulation, TransferFunctionOneGivesOneAtEveryStep)
{
    const Outcome run = calculateWith({{Cell::a0, "1"}, {Cell::a1, "6"}, {Cell::a2, "14"}, {Cell::a3, "24"},
                                       {Cell::b0, "1"}, {Cell::b1, "6"}, {Cell::b2, "14"}, {Cell::b3, "24"},
                                       {Cell::T, "2"}});
    ASSERT_FALSE(run.error) << *run.error;
    EXPECT_EQ(run.result.plotInterval, 3u);
    ASSERT_FALSE(run.response().empty());
    for (const SeriesPoint& p : run.response())
        EXPECT_EQ(p.y, 1.0) << "at " << p.x;
    EXPECT_EQ(run.result.settlingTime, 0.0f);
    EXPECT_EQ(run.result.endTime, 2.000446319580078f);
    EXPECT_EQ(run.label.text, "Время п/п: 0,0000 сек");

    // Split off, b0 needs no impulse of b0/dt³, which at this step would overflow.
    const Outcome tiny = calculateWith({{Cell::b0, "1"}, {Cell::dt, "1E-20"}, {Cell::T, "1E-15"}});
    ASSERT_FALSE(tiny.error) << *tiny.error;
    for (const SeriesPoint& p : tiny.response())
        EXPECT_EQ(p.y, 1.0) << "at " << p.x;
}

TEST(Simulation, DefaultsRunTwentyThousandStepsWithIntervalNineteen)
{
    const Outcome run = calculateWith({});
    ASSERT_FALSE(run.error);
    // dt is held in single precision, slightly above 0,0005, before T/(dt·1000).
    EXPECT_EQ(run.result.plotInterval, 19u);
    const float dt = 0.0005f;
    EXPECT_EQ(run.result.endTime, timeAfter(20000, dt));
    EXPECT_LT(timeAfter(19999, dt), 10.0f);
    EXPECT_GT(*run.result.endTime, 10.0f);
    // The counter starts at 4: the 15th step (t = 14·dt) is the first plotted.
    ASSERT_GE(run.response().size(), 2u);
    EXPECT_EQ(run.response()[0].x, timeAfter(14, dt));
    EXPECT_EQ(run.response()[1].x, timeAfter(33, dt));
    EXPECT_EQ(run.response().size(), 1052u);
    // A zero numerator never leaves the band 0…0: ts stays 0.
    EXPECT_EQ(run.result.settlingTime, 0.0f);
    EXPECT_EQ(run.label.text, "Время п/п: 0,0000 сек");
}

TEST(Simulation, ThirdOrderLagRisesMonotonicallyIntoTheBand)
{
    const Outcome run = calculateWith(thirdOrderLag);
    ASSERT_FALSE(run.error);
    const auto& points = run.response();
    for (std::size_t i = 1; i < points.size(); ++i) {
        EXPECT_GT(points[i].x, points[i - 1].x);
        EXPECT_GE(points[i].y, points[i - 1].y) << "at t = " << points[i].x;
    }
    EXPECT_GT(points.back().y, 0.95);
    EXPECT_LT(points.back().y, 1.0);
}

TEST(Simulation, NoStepWhenEndTimeIsNotPositive)
{
    for (const char* T : {"0", "-1"}) {
        const Outcome run = calculateWith(with(thirdOrderLag, {{Cell::T, T}}));
        ASSERT_FALSE(run.error) << T;
        EXPECT_TRUE(run.response().empty());
        EXPECT_EQ(run.result.settlingTime, 0.0f);
        EXPECT_EQ(run.result.endTime, 0.0f);
        EXPECT_EQ(run.chart.title[1], "a0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п - процесс не закончился");
    }
}

TEST(Simulation, PlotIntervalIsTheLow32BitsOfTheQuotient)
{
    // T/(dt·1000) = -9999999827,968: truncated to -9999999827, whose low 32
    // bits are 2^32·3 - 9999999827. No step is taken since T < 0.
    const Outcome run = calculateWith({{Cell::dt, "1"}, {Cell::T, "-1E13"}});
    ASSERT_FALSE(run.error);
    EXPECT_EQ(run.result.plotInterval, static_cast<std::uint32_t>(std::int64_t(-9999999827)));
}

// A run that stops with an error: what it leaves behind.
struct FaultCase {
    const char* name;
    std::map<Cell, std::string> cells;
    const char* message;
    bool plotIntervalSet, bandSet;
    bool someResponsePoints;
};

void PrintTo(const FaultCase& f, std::ostream* out) { *out << f.name; }

class Fault : public testing::TestWithParam<FaultCase> {};

TEST_P(Fault, StopsAtTheFaultingOperationAndKeepsWhatWasDone)
{
    const FaultCase& f = GetParam();
    const Outcome earlier = calculateWith(thirdOrderLag);
    const Outcome run = calculateWith(f.cells, earlier);
    ASSERT_TRUE(run.error);
    EXPECT_EQ(*run.error, f.message);
    EXPECT_EQ(run.result.plotInterval.has_value(), f.plotIntervalSet);
    EXPECT_EQ(run.result.upper.has_value(), f.bandSet);
    EXPECT_EQ(run.result.lower.has_value(), f.bandSet);
    EXPECT_FALSE(run.result.settlingTime);
    EXPECT_FALSE(run.result.endTime);
    // The series were cleared; the display of the earlier run stays.
    EXPECT_EQ(!run.response().empty(), f.someResponsePoints);
    for (int i = series::upperBand; i < series::count; ++i)
        EXPECT_TRUE(run.chart.series[i].points().empty());
    EXPECT_EQ(run.label.text, earlier.label.text);
    EXPECT_EQ(run.chart.title, earlier.chart.title);
    for (const auto& p : run.response())
        EXPECT_TRUE(std::isfinite(p.y));
}

INSTANTIATE_TEST_SUITE_P(Messages, Fault, testing::Values(
    FaultCase{"ZeroStep", {{Cell::dt, "0"}}, "Floating point division by zero", false, false, false},
    FaultCase{"ZeroStepAndTime", {{Cell::dt, "0"}, {Cell::T, "0"}}, "Invalid floating point operation", false, false, false},
    FaultCase{"QuotientBeyond64Bits", {{Cell::dt, "1E-10"}, {Cell::T, "1E30"}}, "Invalid floating point operation",
              false, false, false},
    FaultCase{"ZeroA3", {{Cell::a3, "0"}, {Cell::b3, "1"}}, "Floating point division by zero", true, false, false},
    FaultCase{"ZeroA3AndB3", {{Cell::a3, "0"}}, "Invalid floating point operation", true, false, false},
    FaultCase{"ZeroA0", {{Cell::a0, "0"}, {Cell::b3, "1"}}, "Invalid floating point operation", true, true, false},
    FaultCase{"BandOverflow", {{Cell::a3, "1E-10"}, {Cell::b3, "3E38"}}, "Floating point overflow", true, false, false},
    FaultCase{"ImpulseOverflow", {{Cell::b1, "1"}, {Cell::dt, "1E-20"}, {Cell::T, "1E-15"}}, "Floating point overflow",
              true, true, false},
    // The direct term b0/a0 overflows the very first output.
    FaultCase{"DirectTermOverflow", {{Cell::a0, "1E-10"}, {Cell::b0, "1E30"}}, "Floating point overflow", true, true,
              false},
    FaultCase{"UnstableSystem", {{Cell::a3, "-1"}, {Cell::b3, "1"}, {Cell::T, "1000"}}, "Floating point overflow",
              true, true, true},
    FaultCase{"TimeOverflow", {{Cell::dt, "3E38"}, {Cell::T, "3,4E38"}}, "Floating point overflow", true, true, true},
    FaultCase{"NegativeStep", {{Cell::dt, "-1"}}, "Шаг интегрирования должен быть положительным", true, true, false},
    FaultCase{"NegativeStepBeforeZeroA0", {{Cell::a0, "0"}, {Cell::dt, "-0,0005"}},
              "Шаг интегрирования должен быть положительным", true, true, false}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(Simulation, StepTooSmallStopsWhereTimeStallsAndKeepsThePoints)
{
    // With the default step t + dt rounds back to t at 16384.
    const Outcome earlier = calculateWith(thirdOrderLag);
    const Outcome run = calculateWith({{Cell::T, "20000"}}, earlier);
    ASSERT_TRUE(run.error);
    EXPECT_EQ(*run.error, "Шаг интегрирования слишком мал для заданного времени");
    EXPECT_EQ(run.result.plotInterval, 39999u);
    ASSERT_FALSE(run.response().empty());
    EXPECT_LE(run.response().back().x, 16384.0);
    // Near the stall each step advances t by a whole unit of 2^-10.
    EXPECT_GT(run.response().back().x, 16384.0 - 39999 * 0x1p-10);
    EXPECT_TRUE(run.chart.series[series::upperBand].points().empty());
    EXPECT_EQ(run.label.text, earlier.label.text);
}

// Time would run backwards and never reach T: the run stops before its first
// step, with the plot interval and the band already computed.
TEST(Simulation, NegativeStepStopsBeforeTheFirstStep)
{
    const Outcome defaults = calculateWith({{Cell::dt, "-1"}});
    EXPECT_EQ(defaults.result.plotInterval, 1u);
    EXPECT_EQ(defaults.result.upper, 0.0f);
    EXPECT_EQ(defaults.result.lower, 0.0f);

    const Outcome lag = calculateWith(with(thirdOrderLag, {{Cell::dt, "-0,0005"}}));
    ASSERT_TRUE(lag.error);
    EXPECT_EQ(*lag.error, "Шаг интегрирования должен быть положительным");
    EXPECT_EQ(lag.result.plotInterval, 4294967277u); // the low 32 bits of -19
    EXPECT_EQ(lag.result.upper, 1.0499999523162842f);
    EXPECT_EQ(lag.result.lower, 0.949999988079071f);
    EXPECT_TRUE(lag.response().empty());

    // With no step to take, a negative step is no fault.
    const Outcome noStep = calculateWith({{Cell::dt, "-1"}, {Cell::T, "0"}});
    EXPECT_FALSE(noStep.error);
    EXPECT_EQ(noStep.result.endTime, 0.0f);
}

TEST(Calculate, SecondRunReplacesTheFirst)
{
    const Outcome first = calculateWith(thirdOrderLag);
    const Outcome second = calculateWith(with(thirdOrderLag, {{Cell::T, "5"}}), first);
    ASSERT_FALSE(second.error);
    EXPECT_LT(second.response().back().x, 5.0);
    EXPECT_EQ(second.chart.series[series::upperBand].points().size(), 2u);
    EXPECT_EQ(second.chart.series[series::marker].points().size(), 2u);
    EXPECT_EQ(second.chart.title[1], "a0=1,0000 a1=3,0000 a2=3,0000 a3=1,0000 Время п/п - процесс не закончился");
}

TEST(Calculate, ConversionErrorLeavesTheChartAlone)
{
    const Outcome first = calculateWith(thirdOrderLag);
    const Outcome second = calculateWith({{Cell::b2, "1e"}, {Cell::b3, "--"}}, first);
    ASSERT_TRUE(second.error);
    EXPECT_EQ(*second.error, "'--' is not a valid floating point value");
    EXPECT_EQ(second.chart.series, first.chart.series);
    EXPECT_FALSE(second.result.plotInterval);
}

TEST(ReportedText, AddsAFullStopByTheLastCharactersCode)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"Шаг интегрирования слишком мал для заданного времени", "Шаг интегрирования слишком мал для заданного времени."},
        {"", ""},
        {"ends with a stop.", "ends with a stop."},
        {"ends with a dash -", "ends with a dash -"},    // "-" is below "."
        {"ends with a slash/", "ends with a slash/."},  // "/" is above "."
        {"'1…' is", "'1…' is."},
    };
    for (const auto& [message, shown] : cases)
        EXPECT_EQ(reportedText(message), shown) << message;
}

} // namespace
