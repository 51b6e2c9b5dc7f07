#include "calc/euler_loop.h"

#include <algorithm>

#include "calc/division_fault.h"

namespace loop {

void overflowFault()
{
    throw CalculationError(words::overflow);
}

namespace {

[[noreturn]] void divisionFault(Extended dividend)
{
    throw CalculationError(divisionFaultText(dividend));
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
    // count; beyond the 64-bit range, or for no number at all, the conversion
    // is invalid.
    constexpr Extended limit = 0x1p63L;
    if (!(std::fabs(quotient) < limit))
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

// Times below 2^(k+23), for a step dt of exponent k (dt in [2^(k-1), 2^k)),
// lie at most 2^(k-1) apart, so adding dt rounds to a later time. Without a
// positive step there is no such time.
float advancingBelow(float dt)
{
    if (!(dt > 0))
        return 0;
    int k = 0;
    std::frexp(dt, &k);
    return std::ldexp(1.0f, k + 23); // infinite beyond the float range
}

NumeratorTerms numeratorTerms(const Coefficients& c)
{
    if (c.b0 != 0 && c.a0 != 0) {
        const Extended r0 = Extended(c.b0) / c.a0;
        return {r0, c.b1 - r0 * c.a1, c.b2 - r0 * c.a2, c.b3 - r0 * c.a3, true};
    }
    return {0, c.b1, c.b2, c.b3, false};
}

} // namespace

State start(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result,
            StepSink* steps)
{
    result.finalValue = finalValue(c);
    if (steps)
        steps->begin(c, p, result.finalValue);
    for (int i = 0; i < series::count; ++i)
        chart.clearSeries(i);

    State s;
    s.c = c;
    s.N = plotInterval(p);
    result.plotInterval = s.N;

    const Extended gain = divide(c.b3, c.a3);
    const float upper = store(upperBandEdge(gain, settlingBandPercent));
    result.upper = upper;
    const float lower = store(lowerBandEdge(gain, settlingBandPercent));
    result.lower = lower;
    s.band = SettlingBand(upper, lower);

    s.dt = p.dt;
    s.T = p.T;
    // A step is plotted when its counter, starting at 4 and incremented before
    // the test, becomes a multiple of N. Counting down to the next such step
    // spares a division per step. The counter cannot wrap: t takes a new float
    // value at every step, and there are fewer than 2^32 of those.
    const std::uint32_t offset = 4 % s.N;
    s.stepsToPlot = offset == 0 ? s.N : s.N - offset;

    if (s.running() && s.dt < 0)
        throw CalculationError(words::negativeStep); // time would run away from T for ever
    if (s.running() && c.a0 == 0)
        divisionFault(0); // the first step divides the zero state by a0

    s.withTerms = c.b0 != 0 || c.b1 != 0;
    if (s.withTerms)
        s.terms = numeratorTerms(c);
    if (s.running()) {
        if (s.withTerms)
            switchFirstInput<true>(s);
        else
            switchFirstInput<false>(s);
    }
    return s;
}

float uncheckedBound(const State& s)
{
    return std::min(s.T, advancingBelow(s.dt));
}

} // namespace loop
