#include "calc/simulation.h"

#include "calc/euler_loop.h"

namespace {

// Both inlined into each simulate(), so that the plain calculation's loop,
// with no step sink, compiles free of the sink's tests.
template <bool withTerms>
[[gnu::always_inline]] inline void run(loop::State& s, ChartSink& chart, StepSink* steps)
{
    for (bool running = s.running(); running;)
        running = loop::step<withTerms>(s, chart, steps);
}

[[gnu::always_inline]] inline void integrate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart,
                                             CalculationResult& result, StepSink* steps)
{
    loop::State s = loop::start(c, p, chart, result, steps);
    if (s.withTerms)
        run<true>(s, chart, steps);
    else
        run<false>(s, chart, steps);
    loop::finish(s, result);
}

} // namespace

void simulate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result)
{
    integrate(c, p, chart, result, nullptr);
}

void simulate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result,
              StepSink& steps)
{
    integrate(c, p, chart, result, &steps);
}
