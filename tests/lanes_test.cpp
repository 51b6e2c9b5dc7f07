// Cases side by side in lanes against the same cases one at a time: every
// value a case stores, every step its analysis sees, and every byte a batch
// prints are the same, whatever the mix of cases around it.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "analysis/analysis.h"
#include "analysis/step_advice.h"
#include "batch/run_batch.h"
#include "calc/lanes.h"
#include "calc/recorded_chart.h"
#include "calc/simulation.h"
#include "input/calculation_error.h"
#include "report/output_format.h"

namespace {

// Every step as the analysis gets it, folded into a count and a hash of
// their bits.
class StepHash : public StepSink {
public:
    void begin(const Coefficients&, const SimulationParameters&, std::optional<double> finalValue) override
    {
        add(finalValue ? std::bit_cast<std::uint64_t>(*finalValue) : 1);
    }
    void addStep(float t, float y) override
    {
        add(std::bit_cast<std::uint32_t>(t));
        add(std::bit_cast<std::uint32_t>(y));
        ++steps;
    }

    std::uint64_t hash = 14695981039346656037u, steps = 0;

private:
    void add(std::uint64_t bits) { hash = (hash ^ bits) * 1099511628211u; }
};

// What a calculation leaves behind.
struct Outcome {
    RecordedChart chart;
    CalculationResult result;
    StepHash steps;
    std::optional<std::string> error;
};

struct Case {
    const char* name;
    Coefficients c;
    SimulationParameters p;
};

// The same to the bit; a NaN equals itself.
template <typename T>
bool same(const std::optional<T>& a, const std::optional<T>& b)
{
    if (!a || !b)
        return a.has_value() == b.has_value();
    if constexpr (std::is_floating_point_v<T>)
        return std::memcmp(&*a, &*b, sizeof(T)) == 0;
    else
        return *a == *b;
}

// With `steps`, the steps the sinks saw too.
void expectSame(const Outcome& lane, const Outcome& alone, const char* name, bool steps = true)
{
    SCOPED_TRACE(name);
    EXPECT_EQ(lane.error, alone.error);
    for (int i = 0; i < series::count; ++i) {
        const auto& a = lane.chart.series[i].points();
        const auto& b = alone.chart.series[i].points();
        ASSERT_EQ(a.size(), b.size()) << "series " << i;
        // Bit for bit; an empty series may have no storage to compare.
        if (!a.empty()) {
            EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(SeriesPoint)), 0) << "series " << i;
        }
    }
    const CalculationResult& r = lane.result;
    const CalculationResult& s = alone.result;
    EXPECT_TRUE(same(r.finalValue, s.finalValue));
    EXPECT_TRUE(same(r.plotInterval, s.plotInterval));
    EXPECT_TRUE(same(r.upper, s.upper));
    EXPECT_TRUE(same(r.lower, s.lower));
    EXPECT_TRUE(same(r.settlingTime, s.settlingTime));
    EXPECT_TRUE(same(r.endTime, s.endTime));
    EXPECT_TRUE(same(r.settled, s.settled));
    if (steps) {
        EXPECT_EQ(lane.steps.steps, alone.steps.steps);
        EXPECT_EQ(lane.steps.hash, alone.steps.hash);
    }
}

// The case run by simulate(), with a step sink or without.
Outcome alone(const Case& c, bool steps = true)
{
    Outcome run;
    try {
        if (steps)
            simulate(c.c, c.p, run.chart, run.result, run.steps);
        else
            simulate(c.c, c.p, run.chart, run.result);
    } catch (const CalculationError& e) {
        run.error = e.message();
    }
    return run;
}

// The cases through lanes of the given width, each lane refilled with the
// next case as soon as its case ends; with step sinks or without.
std::vector<Outcome> inLanes(const std::vector<Case>& cases, std::size_t width, bool steps = true)
{
    std::vector<Outcome> runs(cases.size());
    Lanes lanes(width);
    std::size_t next = 0;
    while (next < cases.size() || !lanes.empty()) {
        while (next < cases.size() && !lanes.full()) {
            Outcome& run = runs[next];
            try {
                lanes.start(next, cases[next].c, cases[next].p, run.chart, run.result, steps ? &run.steps : nullptr);
            } catch (const CalculationError& e) {
                run.error = e.message();
            }
            ++next;
        }
        for (const Lanes::Ended& ended : lanes.advance()) {
            EXPECT_FALSE(ended.failure);
            if (ended.error)
                runs[ended.key].error = ended.error->message();
        }
    }
    return runs;
}

const float big = 3e38f;

// Every numerator form, faults before the loop, on the first step and at
// different steps later, time that stops advancing, end times and plot
// intervals of all sizes.
const std::vector<Case> mixedCases{
    {"1/(p+1)³", {1, 3, 3, 1, 0, 0, 0, 1}, {0.0005f, 10}},
    {"with b1", {1, 3, 3, 1, 0, 1, 0, 1}, {0.0005f, 10}},
    {"with b0", {1, 3, 3, 1, 1, 0, 0, 1}, {0.0005f, 10}},
    {"b0, b1 and b2", {1, 21, 120, 100, 0.5f, 1, 20, 100}, {0.001f, 5}},
    {"b = a", {1, 3, 3, 1, 1, 3, 3, 1}, {0.01f, 3}},
    {"negative gain", {1, 2, 3, 1, 0, 0, 0, -2}, {0.0005f, 30}},
    {"every step plotted", {1, 3, 3, 1, 0, 0, 0, 1}, {0.01f, 5}},
    {"a thousand steps a point", {1, 3, 3, 1, 0, 0, 0, 1}, {0.0001f, 100}},
    {"tiny step", {1, 3, 3, 1, 0, 0, 0, 1}, {0.000001f, 0.05f}},
    {"negative step", {1, 3, 3, 1, 0, 0, 0, 1}, {-1, 10}},
    {"no step: T = 0", {1, 3, 3, 1, 0, 0, 0, 1}, {0.0005f, 0}},
    {"no step: T < 0", {1, 3, 3, 1, 0, 0, 0, 1}, {0.0005f, -3}},
    {"a0 = 0", {0, 3, 3, 1, 0, 0, 0, 1}, {0.0005f, 10}},
    {"a0 = 0 without a step", {0, 3, 3, 1, 0, 0, 0, 1}, {0.0005f, 0}},
    {"a3 = 0", {1, 3, 2, 0, 0, 0, 0, 1}, {0.0005f, 10}},
    {"0/0 at the band", {1, 3, 2, 0, 0, 0, 0, 0}, {0.0005f, 10}},
    {"band overflows", {1, 3, 3, 0.001f, 0, 0, 0, big}, {0.0005f, 10}},
    {"dt = 0", {1, 3, 3, 1, 0, 0, 0, 1}, {0, 10}},
    {"plot interval beyond 64 bits", {1, 3, 3, 1, 0, 0, 0, 1}, {1e-30f, 1e30f}},
    {"direct term overflows on the first step", {0.5f, 3, 3, 1, big, 0, 0, 1}, {0.0005f, 10}},
    {"impulse overflows on the second step", {1, 3, 3, 1, 0, 0, big, 1}, {0.001f, 10}},
    {"b1's impulse overflows", {1, 3, 3, 1, 0, 1e30f, 0, 1}, {0.00001f, 1}},
    {"y3 overflows on the second step", {1e-38f, 3, 3, 1, 0, 0, 1000, 1}, {0.001f, 1}},
    {"overflow after about 40 steps", {1, -1000, 0, 1, 0, 0, 0, 1}, {0.01f, 100}},
    {"overflow after about 130 steps", {1, -100, 0, 1, 0, 0, 0, 1}, {0.01f, 100}},
    {"overflow after about 930 steps", {1, -10, 0, 1, 0, 0, 0, 1}, {0.01f, 100}},
    {"overflow with the direct term", {1, -100, 0, 1, 1, 0, 0, 1}, {0.01f, 100}},
    {"overflow at a plotted step", {1, -1000, 0, 1, 0, 0, 0, 1}, {0.01f, 5}},
    {"overflow on the last step, between plotted ones", {1, -10, 0, 1, 0, 0, 0, 1}, {0.001f, 8.927f}},
    {"the last step just before an overflow", {1, -10, 0, 1, 0, 0, 0, 1}, {0.001f, 8.9269f}},
    {"overflow long before the first plotted step", {1, -100, 0, 1, 0, 0, 0, 1}, {0.01f, 100000}},
    {"overflow where time stalls", {1, 0, 0, -1e-20f, 0, 0, 0, 3.04332518e17f}, {1, 33554432}},
    {"unstable, within range", {1, 0, 0, 1, 0, 0, 0, 1}, {0.0005f, 10}},
    {"time stalls at 2^24", {1, 3, 3, 1, 0, 0, 0, 1}, {1, 33554432}},
};

// The table's cases one at a time.
const std::vector<Outcome>& mixedCasesAlone()
{
    static const std::vector<Outcome> runs = [] {
        std::vector<Outcome> alone;
        for (const Case& c : mixedCases)
            alone.push_back(::alone(c));
        return alone;
    }();
    return runs;
}

// Each case as simulate() leaves it, whatever lane it runs in and whatever
// runs beside it: the table as it stands, and reversed.
TEST(Lanes, EveryCaseStoresWhatItStoresAlone)
{
    const std::vector<Outcome>& expected = mixedCasesAlone();
    for (const std::size_t width : {Lanes::standardWidth, std::size_t(3)}) {
        SCOPED_TRACE(width);
        const std::vector<Outcome> runs = inLanes(mixedCases, width);
        for (std::size_t i = 0; i < mixedCases.size(); ++i)
            expectSame(runs[i], expected[i], mixedCases[i].name);
    }
    const std::vector<Case> reversed(mixedCases.rbegin(), mixedCases.rend());
    const std::vector<Outcome> backwards = inLanes(reversed, 8);
    for (std::size_t i = 0; i < reversed.size(); ++i)
        expectSame(backwards[i], expected[mixedCases.size() - 1 - i], reversed[i].name);
}

// Without a step sink the states are tested for overflow only where
// something of them is seen, at the plotted steps and the run's end; a step
// sink sees every step, so they are tested at every step. Either way the
// same chart, the same result and the same error.
TEST(Lanes, WithoutAStepSinkEveryCaseStoresTheSame)
{
    const std::vector<Outcome>& expected = mixedCasesAlone();
    for (std::size_t i = 0; i < mixedCases.size(); ++i)
        expectSame(alone(mixedCases[i], false), expected[i], mixedCases[i].name, false);
    const std::vector<Outcome> runs = inLanes(mixedCases, Lanes::standardWidth, false);
    for (std::size_t i = 0; i < mixedCases.size(); ++i)
        expectSame(runs[i], expected[i], mixedCases[i].name, false);
}

// The faults in the table are where they should be: the table tests them.
TEST(Lanes, TheTableHoldsItsFaults)
{
    for (std::size_t i = 0; i < mixedCases.size(); ++i) {
        const Outcome& run = mixedCasesAlone()[i];
        const std::string name = mixedCases[i].name;
        if (name.starts_with("overflow")) {
            EXPECT_EQ(run.error, "Floating point overflow") << name;
            EXPECT_GT(run.steps.steps, 20u) << name;
        }
        if (name.find("first step") != std::string::npos) {
            EXPECT_EQ(run.error, "Floating point overflow") << name;
            EXPECT_EQ(run.steps.steps, 0u) << name;
        }
        if (name.find("second step") != std::string::npos) {
            EXPECT_EQ(run.error, "Floating point overflow") << name;
            EXPECT_EQ(run.steps.steps, 1u) << name;
        }
        // Steps seen before the fault, as a test of every store finds them.
        const struct {
            const char* name;
            std::uint64_t steps;
            std::optional<std::string> error;
        } pinned[] = {
            {"overflow at a plotted step", 39, "Floating point overflow"},
            {"overflow on the last step, between plotted ones", 8927, "Floating point overflow"},
            {"the last step just before an overflow", 8927, std::nullopt},
            {"overflow long before the first plotted step", 130, "Floating point overflow"},
            {"overflow where time stalls", 16777216, "Floating point overflow"},
        };
        for (const auto& [pinnedName, steps, error] : pinned) {
            if (name == pinnedName) {
                EXPECT_EQ(run.steps.steps, steps) << name;
                EXPECT_EQ(run.error, error) << name;
            }
        }
        if (name == "time stalls at 2^24") {
            EXPECT_EQ(run.error, "Шаг интегрирования слишком мал для заданного времени");
            EXPECT_EQ(run.steps.steps, 16777217u);
        }
    }
}

// A batch file of the lines, run with the given lanes; what it prints.
std::string batchOutput(const std::vector<std::string>& lines, std::size_t lanes, const char* format, bool analysed,
                        int jobs = 2)
{
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("lanes-test-" + std::to_string(::getpid()) + ".jsonl");
    {
        std::ofstream out(file);
        for (const std::string& line : lines)
            out << line << '\n';
    }
    CaseSettings base;
    base.separator = '.';
    if (analysed)
        base.analysisBand = 5.0;
    BatchPlan plan;
    plan.file = file.string();
    plan.jobs = jobs;
    plan.lanes = lanes;
    std::string printed;
    BatchPrinting printing;
    printing.output = outputFormatNamed(format)->batch;
    printing.print = [&printed](const std::string& block) { printed += block; };
    const BatchOutcome summary = runBatch(base, plan, printing);
    std::filesystem::remove(file);
    printed += "cases " + std::to_string(summary.cases) + ", failed " + std::to_string(summary.failed) + "\n";
    return printed;
}

// The table's cases as batch lines, with cells that cannot be read and lines
// that are not cases.
const std::vector<std::string> mixedLines{
    R"({"a1":"3","a2":"3","b3":"1"})",
    R"({"a1":"3","a2":"3","b1":"1","b3":"1"})",
    R"({"a1":"3","a2":"3","b0":"1","b3":"1","dt":"0.01"})",
    R"({"a1":"21","a2":"120","a3":"100","b0":"0.5","b1":"1","b2":"20","b3":"100","dt":"0.001","T":"5"})",
    R"({"a1":"2","a2":"3","b3":"-2","T":"30"})",
    R"({"a1":"3","a2":"3","b3":"1","dt":"0.01","T":"5"})",
    R"({"a1":"3","a2":"3","b3":"1","dt":"-1"})",
    R"({"a1":"3","a2":"3","b3":"1","T":"0"})",
    R"({"a0":"0","a1":"3","a2":"3","b3":"1"})",
    R"({"a1":"3","a2":"2","a3":"0","b3":"1"})",
    R"({"a1":"3","a2":"3","b3":"1","dt":"0"})",
    R"({"a1":"3","a2":"3","b3":"1","dt":"1e-30","T":"1e30"})",
    R"({"a0":"0.5","a1":"3","a2":"3","b0":"3e38","b3":"1"})",
    R"({"a1":"3","a2":"3","b2":"3e38","b3":"1","dt":"0.001"})",
    R"({"a1":"-1000","a3":"1","b3":"1","dt":"0.01","T":"100"})",
    R"({"a1":"-100","b3":"1","dt":"0.01","T":"100"})",
    R"({"a1":"-10","b0":"1","b3":"1","dt":"0.01","T":"100"})",
    R"({"b3":"1"})",
    R"({"a1":"x","b3":"1"})",
    R"({"a1":"3","a2":"3","b3":"1","dt":"0.0001","T":"20"})",
    R"(not json)",
    R"({"unknown":"1"})",
    R"({"a1":"1,004","a2":"100,004","a3":"100","b3":"100","T":"2"})",
};

// What a batch prints, series and analysis included, is the same to the
// byte with lanes as one case at a time.
TEST(Lanes, BatchPrintsTheSameBytes)
{
    for (const char* format : {"json", "csv"}) {
        SCOPED_TRACE(format);
        const bool analysed = std::string(format) == "json";
        const std::string oneByOne = batchOutput(mixedLines, 1, format, analysed);
        EXPECT_NE(oneByOne.find("Floating point overflow"), std::string::npos);
        for (const std::size_t lanes : {Lanes::standardWidth, std::size_t(3)})
            EXPECT_EQ(batchOutput(mixedLines, lanes, format, analysed), oneByOne) << lanes << " lanes";
    }
}

// A random cell from a list of texts.
std::string pick(std::mt19937& random, const std::vector<std::string>& texts)
{
    return texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(random)];
}

// Random batches from a fixed seed: every numerator form, stable and
// unstable systems, steps and end times short enough for a test.
std::vector<std::string> randomLines(std::uint32_t seed, int count)
{
    std::mt19937 random(seed);
    const std::vector<std::string> a0{"1", "1", "1", "2", "0.5", "0", "1e-30"};
    const std::vector<std::string> a{"0", "1", "3", "3", "21", "120", "-3", "-100", "0.2", "5000", "1e20"};
    const std::vector<std::string> b{"0", "0", "0", "1", "-1", "2.5", "100", "1e30", "3e38"};
    const std::vector<std::string> dt{"0.01", "0.005", "0.002", "0.001", "0.1", "0.5", "-0.1", "0", ""};
    const std::vector<std::string> T{"1", "2", "5", "0", "-1", "0.3", ""};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        std::string line = "{\"a0\":\"" + pick(random, a0) + "\"";
        for (const char* cell : {"a1", "a2", "a3"})
            line += std::string(",\"") + cell + "\":\"" + pick(random, a) + "\"";
        for (const char* cell : {"b0", "b1", "b2", "b3"})
            line += std::string(",\"") + cell + "\":\"" + pick(random, b) + "\"";
        line += ",\"dt\":\"" + pick(random, dt) + "\",\"T\":\"" + pick(random, T) + "\"}";
        lines.push_back(line);
    }
    return lines;
}

TEST(Lanes, RandomBatchPrintsTheSameBytes)
{
    const std::vector<std::string> lines = randomLines(20240611, 3000);
    const std::string oneByOne = batchOutput(lines, 1, "json", false);
    EXPECT_NE(oneByOne.find("Floating point overflow"), std::string::npos);
    EXPECT_EQ(batchOutput(lines, Lanes::standardWidth, "json", false), oneByOne);
    EXPECT_EQ(batchOutput(lines, 5, "json", false, 1), oneByOne);

    const std::vector<std::string> analysed = randomLines(7, 300);
    EXPECT_EQ(batchOutput(analysed, Lanes::standardWidth, "json", true), batchOutput(analysed, 1, "json", true));
}

// The step advice runs its trials in lanes, ahead of the search's rule; it
// advises what the trials one at a time advise: where the first step fits,
// where the search goes down many steps, stops on a growing error or on
// its budget, passes over unstable steps or meets the entered one.
TEST(Lanes, StepAdviceIsTheSameWithAnyNumberOfLanes)
{
    const Case systems[] = {
        {"1/(p+1)³", {1, 3, 3, 1, 0, 0, 0, 1}, {0.0005f, 10}},
        {"too small for single precision", {1, 3, 3, 1, 0, 0, 0, 1}, {0.000002f, 15}},
        {"direct term 1000", {1, 3, 3, 1, 1000, 0, 0, 1}, {0.00001f, 10}},
        {"direct term 10", {1, 3, 3, 1, 10, 0, 0, 1}, {0.00001f, 10}},
        {"(p²+1)/(p+1)³", {1, 3, 3, 1, 0, 1, 0, 1}, {0.0005f, 10}},
        {"stiff", {1, 5003, 15002, 10000, 0, 0, 0, 10000}, {0.0005f, 0.05f}},
        {"lightly damped", {1, 1.004f, 100.004f, 100, 0, 0, 0, 100}, {0.0005f, 20}},
        {"returns to 0", {1, 3, 3, 1, 0, 0, 1, 0}, {0.0005f, 10}},
    };
    for (const Case& c : systems) {
        SCOPED_TRACE(c.name);
        RecordedChart chart;
        CalculationResult result;
        AnalysisCollector collector(settlingBandPercent);
        simulate(c.c, c.p, chart, result, collector);
        const Analysis analysis = collector.analysis(chart.series[series::response]).value();
        const StepAdvice alone = adviseStep(collector, analysis, 1);
        for (const std::size_t lanes : {Lanes::standardWidth, std::size_t(2), std::size_t(9)}) {
            const StepAdvice advice = adviseStep(collector, analysis, lanes);
            EXPECT_EQ(advice.dt, alone.dt) << lanes;
            EXPECT_EQ(advice.meetsTolerance, alone.meetsTolerance) << lanes;
            EXPECT_EQ(advice.enteredTooSmall, alone.enteredTooSmall) << lanes;
        }
    }
}

} // namespace
