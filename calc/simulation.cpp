#include "calc/simulation.h"

#include "calc/euler_loop.h"

namespace {

// The loop of one case, with a step hook that the plain calculation leaves
// empty so that it compiles to the same code as without one.
template <bool withTerms, typename OnStep>
void run(loop::State& s, ChartSink& chart, OnStep onStep)
{
    for (bool running = s.running(); running;)
        running = loop::step<withTerms>(s, chart, onStep);
}

template <typename OnStep>
void integrate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result,
               StepSink* steps, OnStep onStep)
{
    loop::State s = loop::start(c, p, chart, result, steps);
    if (s.withTerms)
        run<true>(s, chart, onStep);
    else
        run<false>(s, chart, onStep);
    loop::finish(s, result);
}

} // namespace

void simulate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result)
{
    integrate(c, p, chart, result, nullptr, [](float, float) {});
}

void simulate(const Coefficients& c, const SimulationParameters& p, ChartSink& chart, CalculationResult& result,
              StepSink& steps)
{
    integrate(c, p, chart, result, &steps, [&steps](float t, float y) { steps.addStep(t, y); });
}
