#pragma once

#include <cmath>
#include <cstdint>
#include <immintrin.h>

#include "calc/calculation_result.h"
#include "calc/chart_sink.h"
#include "calc/extended_precision.h"
#include "calc/series_index.h"
#include "calc/settling.h"
#include "calc/step_sink.h"
#include "input/calculation_error.h"
#include "input/input_values.h"
#include "input/words.h"

// The calculation's loop in its three parts: what comes before the first
// step, one step, and what is recorded after the last. The step is defined
// here once: simulate() runs it for one case, Lanes for several side by
// side, so that both store the same values to the last bit.
namespace loop {

// Kept out of line so that the stores below stay cheap enough to inline.
[[noreturn, gnu::noinline, gnu::cold]] void overflowFault();

// Rounds an extended result to float as a store does; beyond the float range
// the store overflows.
inline float store(Extended value)
{
    const float stored = static_cast<float>(value);
    if (std::isinf(stored)) [[unlikely]]
        overflowFault();
    return stored;
}

// The four state stores of a step are checked together after the last of
// them: no sink hears of the step before the check, and a fault ends the
// case, so it is found at the same step as by checking each store.
inline float storeUnchecked(Extended value)
{
    return static_cast<float>(value);
}

// One vector test for the four, in the order the state keeps them so that
// the compiler tests the vector it stores: four scalar tests cost lanes as
// much as the step's arithmetic. A float is infinite when its magnitude's
// bits are those of infinity.
inline void checkStores(float a, float b, float c, float d)
{
    const __m128i bits = _mm_castps_si128(_mm_setr_ps(a, b, c, d));
    const __m128i magnitudes = _mm_and_si128(bits, _mm_set1_epi32(0x7fffffff));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(magnitudes, _mm_set1_epi32(0x7f800000)))) [[unlikely]]
        overflowFault();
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

// A case in the loop: what it integrates and how far it has got.
struct State {
    Coefficients c;
    // Without b0 and b1 the input is as it always was, and that form of the
    // step stays free of the terms' tests.
    bool withTerms = false;
    NumeratorTerms terms; // only with them
    float dt = 0, T = 0;
    // Below this time a step needs none of the time's checks: see step().
    float uncheckedBelow = 0;
    SettlingBand band{0, 0};
    std::uint32_t N = 1;             // the plot interval

    float y = 0, y1 = 0, y2 = 0, y3 = 0; // output and its first three derivatives
    float t = 0;
    float u = 0;
    float ts = 0;
    std::uint32_t stepsToPlot = 0; // steps until the next plotted one
    // The input changes at t = 0, dt and 2·dt and, with the terms, on the
    // step after; t rises at every step, so the tests need not run after the
    // fourth.
    std::uint32_t firstSteps = 4;

    bool running() const { return t < T; }
};

// Everything before the first step: the final value into the result, the
// sink told what runs, the chart's series cleared, the plot interval and the
// band into the result. Throws CalculationError where the loop cannot start;
// what was set before stays.
State start(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result,
            StepSink* steps);

// The input of the first steps: the step's jump at t = 0, the numerator's
// impulses after it, and the steady input from then on.
template <bool withTerms>
inline void switchInput(State& s)
{
    const Coefficients& c = s.c;
    const float dt = s.dt;
    if (s.t == 0)
        s.u = 0;
    if constexpr (withTerms) {
        if (s.firstSteps == 1) // the fourth step: the step after 2·dt
            s.u = store(s.terms.c3);
        if (s.t == dt)
            s.u = store(s.terms.c1 / (Extended(dt) * dt) + s.terms.c2 / Extended(dt) + s.terms.c3);
        if (s.t == Extended(dt) * 2.0f)
            s.u = store(-s.terms.c1 / (Extended(dt) * dt) + s.terms.c3);
    } else {
        if (s.t == dt)
            s.u = store(c.b0 / (Extended(dt) * dt * dt) + c.b1 / (Extended(dt) * dt) + c.b2 / Extended(dt) + c.b3);
        if (s.t == Extended(dt) * 2.0f)
            s.u = c.b3;
    }
}

// One step, handing the step's start time and output to `onStep` and every
// plotted one to the chart; whether the case runs on. Throws
// CalculationError on an overflow or when time stops advancing; the step's
// sinks are told only what came before.
template <bool withTerms, typename OnStep>
inline bool step(State& s, ChartSink& chart, OnStep onStep)
{
    const Coefficients& c = s.c;
    const float dt = s.dt;
    if (s.firstSteps != 0) [[unlikely]] {
        switchInput<withTerms>(s);
        --s.firstSteps;
    }

    s.y3 = storeUnchecked((s.u - Extended(c.a1) * s.y2 - Extended(c.a2) * s.y1 - Extended(c.a3) * s.y) / c.a0);
    s.y = storeUnchecked(s.y + Extended(s.y1) * dt);
    s.y1 = storeUnchecked(s.y1 + Extended(s.y2) * dt);
    s.y2 = storeUnchecked(s.y2 + Extended(s.y3) * dt);
    checkStores(s.y, s.y1, s.y2, s.y3);

    float w = s.y; // the output: the state's y, with the direct term when it is split off
    if constexpr (withTerms)
        if (s.terms.direct)
            w = store(s.y + s.terms.r0);

    if (s.band.outside(w))
        s.ts = s.t;
    onStep(s.t, w);

    if (--s.stepsToPlot == 0) {
        chart.addPoint(series::response, s.t, w);
        s.stepsToPlot = s.N;
    }

    // A new time below `uncheckedBelow` lies below T, is finite and has
    // advanced, so the time's three tests become one until the run's end or
    // the times where the step is too small to advance them come near.
    const float next = storeUnchecked(dt + Extended(s.t));
    if (next < s.uncheckedBelow) [[likely]] {
        s.t = next;
        return true;
    }
    if (std::isinf(next))
        overflowFault();
    if (next == s.t)
        throw CalculationError(words::stepTooSmall);
    s.t = next;
    return s.running();
}

// After the last step: the settling time, the end time and whether the
// response settled, into the result.
inline void finish(const State& s, CalculationResult& result)
{
    result.settlingTime = s.ts;
    result.endTime = s.t;
    result.settled = responseSettled(s.ts, s.t, s.dt);
}

} // namespace loop
