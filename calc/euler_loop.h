#pragma once

#include <cmath>
#include <cstdint>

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

// The states are stored without a test for overflow: four tests a step
// would cost lanes as much as the step's arithmetic. checkStates() runs
// wherever the states are seen, before a sink hears of a step and before the
// time's tests, through which every run ends; so an overflow ends the case
// with the error a test of every store gives, and no sink hears of the step
// it happened at. It is not lost in between: a state that is infinite or no
// number stays so, as y, y1 and y2 add to themselves and y2 takes in y3.
inline float storeUnchecked(Extended value)
{
    return static_cast<float>(value);
}

// Within the loop the states are never "no number" before one has
// overflowed: they come from finite values and a0 is not zero.
inline void checkStates(float y, float y1, float y2, float y3)
{
    if (!(std::isfinite(y) && std::isfinite(y1) && std::isfinite(y2) && std::isfinite(y3))) [[unlikely]]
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
    // Below this time a step needs none of the time's checks and no input
    // to switch: see step(). 0 until the first steps' inputs are switched.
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
    // fourth. The count of first steps whose input is still to switch.
    std::uint32_t firstSteps = 4;

    bool running() const { return t < T; }
};

// Everything before the first step: the final value into the result, the
// sink told what runs, the chart's series cleared, the plot interval and the
// band into the result, the first step's input. Throws CalculationError
// where the loop cannot start; what was set before stays.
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

// Where the time's fast path of step() may start: see State::uncheckedBelow.
float uncheckedBound(const State& s);

// Switches the input for the step about to run, one of the first four: the
// first step's at the end of start(), each next one's on the time's slow
// path of the step before, which the first steps take as `uncheckedBelow`
// is 0 until the fourth's is switched. The fast path never tests for them.
template <bool withTerms>
inline void switchFirstInput(State& s)
{
    switchInput<withTerms>(s);
    if (--s.firstSteps == 0)
        s.uncheckedBelow = uncheckedBound(s);
}

// One step, handing the step's start time and output to `steps`, if any,
// and every plotted one to the chart; whether the case runs on. Throws
// CalculationError on an overflow or when time stops advancing; the step's
// sinks are told only what came before. Always inlined: the loops that run
// it are the whole calculation's time.
template <bool withTerms>
[[gnu::always_inline]] inline bool step(State& s, ChartSink& chart, StepSink* steps)
{
    const Coefficients& c = s.c;
    const float dt = s.dt;
    s.y3 = storeUnchecked((s.u - Extended(c.a1) * s.y2 - Extended(c.a2) * s.y1 - Extended(c.a3) * s.y) / c.a0);
    s.y = storeUnchecked(s.y + Extended(s.y1) * dt);
    s.y1 = storeUnchecked(s.y1 + Extended(s.y2) * dt);
    s.y2 = storeUnchecked(s.y2 + Extended(s.y3) * dt);

    float w = s.y; // the output: the state's y, with the direct term when it is split off
    if constexpr (withTerms)
        if (s.terms.direct)
            w = store(s.y + s.terms.r0);

    if (s.band.outside(w))
        s.ts = s.t;
    if (steps) {
        checkStates(s.y, s.y1, s.y2, s.y3);
        steps->addStep(s.t, w);
    }

    if (--s.stepsToPlot == 0) {
        checkStates(s.y, s.y1, s.y2, s.y3);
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
    checkStates(s.y, s.y1, s.y2, s.y3);
    if (std::isinf(next))
        overflowFault();
    if (next == s.t)
        throw CalculationError(words::stepTooSmall);
    s.t = next;
    const bool running = s.running();
    if (running && s.firstSteps != 0)
        switchFirstInput<withTerms>(s);
    return running;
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
