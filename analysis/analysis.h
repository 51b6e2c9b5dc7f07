#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/euler_stability.h"
#include "analysis/poles.h"
#include "analysis/step_metrics.h"
#include "calc/point_series.h"
#include "calc/settling.h"
#include "calc/step_sink.h"
#include "input/input_values.h"

// The relative error a suggested step must stay within.
inline constexpr double stepAdviceTolerance = 0.01;

// A step for the entered system and end time (analysis/step_advice.h).
struct StepAdvice {
    // The largest step of the series within the tolerance; when none is,
    // the one with the smallest error. None when no step could be tried.
    std::optional<float> dt;
    bool meetsTolerance = false; // dt's error is within the tolerance
    // A larger step of the series has a smaller error than the entered one:
    // its single-precision rounding, not Euler's own error, is what spoils it.
    bool enteredTooSmall = false;
};

// What an error is relative to: the final value, which the band is formed
// around, where it is not 0; else the largest |exact| value.
enum class ErrorScale { finalValue, largestValue };

inline ErrorScale errorScale(std::optional<double> finalValue)
{
    return finalValue && *finalValue != 0 ? ErrorScale::finalValue : ErrorScale::largestValue;
}

// How far the Euler answer is from the true response, and the figures the
// true response itself has.
struct Analysis {
    float dt = 0; // the entered step, which the Euler figures are for
    double bandPercent = settlingBandPercent;
    std::optional<double> finalValue; // b3/a3; none when a3 = 0
    std::vector<Pole> poles;
    Stability stability = Stability::unstable;
    EulerStability euler;
    // Both absent unless the system is stable with a final value other than
    // 0; the exact ones over [0, T] whatever the step, the Euler ones from
    // its samples, all absent when the run did not reach T.
    std::optional<StepMetrics> exactMetrics, eulerMetrics;
    // The Euler run reached T; otherwise nothing below is known.
    bool completed = false;
    std::optional<double> maxError, maxErrorRelative;
    ErrorScale errorScale = ErrorScale::finalValue; // what maxErrorRelative is relative to
    StepAdvice advice; // set by adviseStep after a completed run
    std::vector<double> exactAtPlotted; // the exact response at each plotted response point's time
};

class ExactResponse;

// Analyses the calculation whose steps it is handed: give it to calculate()
// as the step sink, then ask for the analysis, and for a completed run the
// step advice (analysis/step_advice.h), which runs the calculation again.
class AnalysisCollector : public StepSink {
public:
    explicit AnalysisCollector(double bandPercent);
    ~AnalysisCollector() override;

    void begin(const Coefficients& c, const SimulationParameters& p, std::optional<double> finalValue) override;
    void addStep(float t, float y) override;

    // The analysis of the run that plotted this response, after it reached
    // T, but for the step advice. None when a0 = 0: there is no third-order
    // system to analyse.
    std::optional<Analysis> analysis(const PointSeries& response) const;

    // What needs no completed run, after a run that stopped with an error:
    // the poles, the stability, Euler's limit and the exact figures. None
    // when a0 = 0 or the run never got its coefficients.
    std::optional<Analysis> analysisOfSystem(const PointSeries& response) const;

    // The run's system and step count, for the step advice; only where
    // there is an analysis.
    const Input& input() const { return *input_; }
    const ExactResponse& exactResponse() const;
    std::int64_t steps() const;

private:
    class Comparison;
    Analysis systemPart(const PointSeries& response) const;

    double bandPercent_;
    std::optional<Input> input_;
    std::optional<double> finalValue_;
    std::unique_ptr<Comparison> comparison_;
};
