// Arbitrary cases side by side in lanes and one at a time: each case stores
// the same values to the bit, its step sink sees the same steps, and it
// stops with the same error at the same step. Without a step sink the states
// are tested for overflow less often; the case still stores the same.

#include <bit>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "calc/lanes.h"
#include "calc/recorded_chart.h"
#include "calc/simulation.h"
#include "fuzz/fuzz_target.h"
#include "input/calculation_error.h"

namespace {

constexpr double maxSteps = 20000;
constexpr std::size_t caseBytes = 10 * sizeof(float);

// Every step as the sink sees it, folded into a count and a hash.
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

struct Outcome {
    RecordedChart chart;
    CalculationResult result;
    StepHash steps;
    std::optional<std::string> error;
};

// The same bits, absent or present alike.
template <typename T>
bool same(const std::optional<T>& a, const std::optional<T>& b)
{
    return a.has_value() == b.has_value() && (!a || std::memcmp(&*a, &*b, sizeof(T)) == 0);
}

// With `steps`, the steps the sinks saw too.
bool same(const Outcome& a, const Outcome& b, bool steps)
{
    for (int i = 0; i < series::count; ++i) {
        const auto& p = a.chart.series[i].points();
        const auto& q = b.chart.series[i].points();
        // Bit for bit; an empty series may have no storage to compare.
        if (p.size() != q.size())
            return false;
        if (!p.empty() && std::memcmp(p.data(), q.data(), p.size() * sizeof(SeriesPoint)) != 0)
            return false;
    }
    const CalculationResult& r = a.result;
    const CalculationResult& s = b.result;
    return a.error == b.error && (!steps || (a.steps.steps == b.steps.steps && a.steps.hash == b.steps.hash)) &&
           same(r.finalValue, s.finalValue) && same(r.plotInterval, s.plotInterval) && same(r.upper, s.upper) &&
           same(r.lower, s.lower) && same(r.settlingTime, s.settlingTime) && same(r.endTime, s.endTime) &&
           same(r.settled, s.settled);
}

// Ten floats a case, their bits as given: a0 … b3, dt, T. Cases that would
// take more steps than a fuzzer can afford become T = 0.
struct Case {
    Coefficients c;
    SimulationParameters p;
};

Case caseFrom(const std::uint8_t* bytes)
{
    float v[10];
    std::memcpy(v, bytes, sizeof v);
    Case c{{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]}, {v[8], v[9]}};
    if (!(double(c.p.T) / c.p.dt <= maxSteps))
        c.p.T = 0;
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    const std::size_t width = 1 + data[0] % 10;
    std::vector<Case> cases;
    for (std::size_t at = 1; at + caseBytes <= size; at += caseBytes)
        cases.push_back(caseFrom(data + at));

    // Which cases get a step sink in the lanes: every other one, from a
    // first one the input chooses.
    const auto withSteps = [first = std::size_t(data[0] / 10 % 2)](std::size_t i) { return i % 2 == first; };

    std::vector<Outcome> alone(cases.size()), bare(cases.size()), inLanes(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        try {
            simulate(cases[i].c, cases[i].p, alone[i].chart, alone[i].result, alone[i].steps);
        } catch (const CalculationError& e) {
            alone[i].error = e.message();
        }
        try {
            simulate(cases[i].c, cases[i].p, bare[i].chart, bare[i].result);
        } catch (const CalculationError& e) {
            bare[i].error = e.message();
        }
        FUZZ_CHECK(same(bare[i], alone[i], false), "case %zu alone differs without a step sink", i);
    }

    Lanes lanes(width);
    std::size_t next = 0;
    while (next < cases.size() || !lanes.empty()) {
        for (; next < cases.size() && !lanes.full(); ++next) {
            Outcome& run = inLanes[next];
            try {
                lanes.start(next, cases[next].c, cases[next].p, run.chart, run.result,
                            withSteps(next) ? &run.steps : nullptr);
            } catch (const CalculationError& e) {
                run.error = e.message();
            }
        }
        for (const Lanes::Ended& ended : lanes.advance()) {
            FUZZ_CHECK(!ended.failure, "case %zu: a sink failed", ended.key);
            if (ended.error)
                inLanes[ended.key].error = ended.error->message();
        }
    }

    for (std::size_t i = 0; i < cases.size(); ++i)
        FUZZ_CHECK(same(inLanes[i], alone[i], withSteps(i)),
                   "case %zu of %zu in %zu lanes differs from its run alone", i, cases.size(), width);
    return 0;
}
