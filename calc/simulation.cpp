#include "calc/simulation.h"

#include <algorithm>
#include <cmath>

#include "calc/extended_precision.h"
#include "calc/series_index.h"
#include "calc/settling.h"
#include "input/calculation_error.h"
#include "input/words.h"

namespace {

// Kept out of line so that the stores below stay cheap enough to inline.
[[noreturn, gnu::noinline, gnu::cold]] void overflowFault()
{
    throw CalculationError(words::overflow);
}

// Rounds an extended result to float as a store does; beyond the float range
// the store overflows.
inline float store(Extended value)
{
    const float stored = static_cast<float>(value);
    if (std::isinf(stored)) [[unlikely]]
        overflowFault();
    return stored;
}

// A quotient whose divisor is zero: 0/0 is invalid, anything else divides by zero.
[[noreturn]] void divisionFault(Extended dividend)
{
    throw CalculationError(dividend == 0 ? words::invalidOperation : words::divisionByZero);
}

Extended divide(Extended dividend, Extended divisor)
{
    if (divisor == 0)
        divisionFault(dividend);
    return dividend / divisor;
}

std::uint32_t plotInterval(const SimulationParameters& p)
{
    const Extended quotient = divide(p.T, Extended(p.dt) * 1000.0f);
    // The quotient is truncated to a 64-bit integer, of which the low 32 bits
    // count; beyond the 64-bit range the conversion is invalid.
    constexpr Extended limit = 0x1p63L;
    if (std::fabs(quotient) >= limit)
        throw CalculationError(words::invalidOperation);
    const auto interval = static_cast<std::uint32_t>(static_cast<std::int64_t>(quotient));
    // Below 1 every step is plotted, instead of failing on a division by zero.
    return std::max<std::uint32_t>(interval, 1);
}

// The value the response settles at, if it settles: what the analysis
// relates its figures to. The band takes the quotient in extended
// precision instead.
std::optional<double> finalValue(const Coefficients& c)
{
    return c.a3 != 0 ? std::optional(double(c.b3) / c.a3) : std::nullopt;
}

// How the numerator's p³ and p² terms reach the loop. The second step's
// one-step impulse b2/dt is right for the first derivative of the step; the
// second derivative also needs its negative on the third step, and the third
// derivative cannot be carried in single precision at all (it would cancel
// values of b0/dt³), so b0 is split off as the direct term r0 = b0/a0 and
// added to the output, leaving c = b − r0·a for the states.
struct NumeratorTerms {
    Extended r0 = 0;
    Extended c1 = 0, c2 = 0, c3 = 0;
    bool direct = false; // r0 is split off
};

NumeratorTerms numeratorTerms(const Coefficients& c)
{
    if (c.b0 != 0 && c.a0 != 0) {
        const Extended r0 = Extended(c.b0) / c.a0;
        return {r0, c.b1 - r0 * c.a1, c.b2 - r0 * c.a2, c.b3 - r0 * c.a3, true};
    }
    return {0, c.b1, c.b2, c.b3, false};
}

// The loop, with a step hook that the plain calculation leaves empty so that
// it compiles to the same code as without one. Without b0 and b1 the input
// is as it always was, and that loop stays free of the terms' tests.
template <bool withTerms, typename OnStep>
void integrate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result,
               OnStep onStep)
{
    float y = 0, y1 = 0, y2 = 0, y3 = 0; // output and its first three derivatives
    for (int i = 0; i < series::count; ++i)
        chart.clearSeries(i);

    const std::uint32_t N = plotInterval(p);
    result.plotInterval = N;

    const Extended gain = divide(c.b3, c.a3);
    const float upper = store(upperBandEdge(gain, settlingBandPercent));
    result.upper = upper;
    const float lower = store(lowerBandEdge(gain, settlingBandPercent));
    result.lower = lower;
    const SettlingBand band(upper, lower);

    const float dt = p.dt;
    const float T = p.T;
    float t = 0;
    float u = 0;
    float ts = 0;
    // A step is plotted when its counter, starting at 4 and incremented before
    // the test, becomes a multiple of N. Counting down to the next such step
    // spares a division per step. The counter cannot wrap: t takes a new float
    // value at every step, and there are fewer than 2^32 of those.
    const std::uint32_t offset = 4 % N;
    std::uint32_t stepsToPlot = offset == 0 ? N : N - offset;

    if (t < T && dt < 0)
        throw CalculationError(words::negativeStep); // time would run away from T for ever
    if (t < T && c.a0 == 0)
        divisionFault(0); // the first step divides the zero state by a0

    [[maybe_unused]] const NumeratorTerms terms = withTerms ? numeratorTerms(c) : NumeratorTerms{};
    [[maybe_unused]] bool fourthStep = false;

    while (t < T) {
        if (t == 0)
            u = 0;
        if constexpr (withTerms) {
            if (fourthStep) {
                u = store(terms.c3);
                fourthStep = false;
            }
            if (t == dt)
                u = store(terms.c1 / (Extended(dt) * dt) + terms.c2 / Extended(dt) + terms.c3);
            if (t == Extended(dt) * 2.0f) {
                u = store(-terms.c1 / (Extended(dt) * dt) + terms.c3);
                fourthStep = true;
            }
        } else {
            if (t == dt)
                u = store(c.b0 / (Extended(dt) * dt * dt) + c.b1 / (Extended(dt) * dt) + c.b2 / Extended(dt) + c.b3);
            if (t == Extended(dt) * 2.0f)
                u = c.b3;
        }

        y3 = store((u - Extended(c.a1) * y2 - Extended(c.a2) * y1 - Extended(c.a3) * y) / c.a0);
        y = store(y + Extended(y1) * dt);
        y1 = store(y1 + Extended(y2) * dt);
        y2 = store(y2 + Extended(y3) * dt);

        float w = y; // the output: the state's y, with the direct term when it is split off
        if constexpr (withTerms)
            if (terms.direct)
                w = store(y + terms.r0);

        if (band.outside(w))
            ts = t;
        onStep(t, w);

        if (--stepsToPlot == 0) {
            chart.addPoint(series::response, t, w);
            stepsToPlot = N;
        }

        const float next = store(dt + Extended(t));
        if (next == t)
            throw CalculationError(words::stepTooSmall);
        t = next;
    }
    result.settlingTime = ts;
    result.endTime = t;
    result.settled = responseSettled(ts, t, dt);
}

// Either loop, as the numerator needs.
template <typename OnStep>
void integrate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result,
               OnStep onStep)
{
    if (c.b0 == 0 && c.b1 == 0)
        integrate<false>(c, p, chart, result, onStep);
    else
        integrate<true>(c, p, chart, result, onStep);
}

} // namespace

void simulate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result)
{
    result.finalValue = finalValue(c);
    integrate(c, p, chart, result, [](float, float) {});
}

void simulate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result,
              StepSink& steps)
{
    result.finalValue = finalValue(c);
    steps.begin(c, p, result.finalValue);
    integrate(c, p, chart, result, [&steps](float t, float y) { steps.addStep(t, y); });
}
