/*
 * Runs each case in lanes_ one step per pass. start() finishes a case that needs no step, or
 * appends it. advance() steps every lane until a case ends. end() fills the freed slot with the
 * last lane, so lane order changes.
 */
#include "calc/lanes.h"

#include <algorithm>

const std::size_t Lanes::standardWidth = STEPRESPONSE_LANES;

// A width of 0 is raised to 1, so full() is false while no case runs.
Lanes::Lanes(std::size_t width) : width_(std::max<std::size_t>(width, 1))
{
    lanes_.reserve(width_);
}

bool Lanes::start(std::size_t key, const Coefficients& c, const SimulationParameters& p, ChartSink& chart,
                  CalculationResult& result, StepSink* steps)
{
    const loop::State s = loop::start(c, p, chart, result, steps);
    if (!s.running()) {
        loop::finish(s, result);
        return false;
    }
    lanes_.push_back({s, &chart, &result, steps, key});
    return true;
}

// The loop over the lanes stays free of calls but for the sinks': a fault
// leaves it through the handlers below, which take the faulted case out.
const std::vector<Lanes::Ended>& Lanes::advance()
{
    ended_.clear();
    while (ended_.empty() && !lanes_.empty()) {
        // Declared outside the try block so the handlers know which lane's step threw. After a
        // throw ended_ is not empty, so advance() returns without stepping the lanes after that
        // one in this pass.
        Lane* lane = lanes_.data();
        try {
            Lane* last = lane + lanes_.size();
            while (lane != last) {
                const bool running = lane->state.withTerms
                                         ? loop::step<true>(lane->state, *lane->chart, lane->steps)
                                         : loop::step<false>(lane->state, *lane->chart, lane->steps);
                if (!running) [[unlikely]] {
                    loop::finish(lane->state, *lane->result);
                    end(index(lane), {lane->key, std::nullopt, nullptr}); // the last lane's case comes here
                    // end() moved the last case into this slot, so lane stays put: with A, B, C
                    // and B ending, C now sits in B's place and steps next.
                    --last;
                } else {
                    ++lane;
                }
            }
        } catch (const CalculationError& e) {
            end(index(lane), {lane->key, e, nullptr});
        } catch (...) {
            end(index(lane), {lane->key, std::nullopt, std::current_exception()});
        }
    }
    return ended_;
}

void Lanes::end(std::size_t lane, Ended ended)
{
    ended_.push_back(std::move(ended));
    lanes_[lane] = lanes_.back();
    lanes_.pop_back();
}
