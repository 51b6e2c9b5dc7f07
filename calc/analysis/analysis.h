#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "calc/analysis/euler_stability.h"
#include "calc/analysis/poles.h"
#include "calc/analysis/step_advice.h"
#include "calc/analysis/step_metrics.h"
#include "calc/point_series.h"
#include "calc/step_sink.h"
#include "input/input_values.h"

// The settling band of the window, in percent of the final value.
inline constexpr double defaultBandPercent = 5;

// How far the Euler answer is from the true response, and the figures the
// true response itself has.
struct Analysis {
    float dt = 0; // the entered step, which the Euler figures are for
    double bandPercent = defaultBandPercent;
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
    StepAdvice advice;
    std::vector<double> exactAtPlotted; // the exact response at each plotted response point's time
};

// Analyses the calculation whose steps it is handed: give it to calculate()
// as the step sink, then ask for the analysis.
class AnalysisCollector : public StepSink {
public:
    explicit AnalysisCollector(double bandPercent);
    ~AnalysisCollector() override;

    void begin(const Coefficients& c, const SimulationParameters& p) override;
    void addStep(float t, float y) override;

    // The analysis of the run that plotted this response, after it reached
    // T. None when a0 = 0: there is no third-order system to analyse.
    std::optional<Analysis> analysis(const PointSeries& response) const;

    // What needs no completed run, after a run that stopped with an error:
    // the poles, the stability, Euler's limit and the exact figures. None
    // when a0 = 0 or the run never got its coefficients.
    std::optional<Analysis> analysisOfSystem(const PointSeries& response) const;

private:
    class Comparison;
    Analysis systemPart(const PointSeries& response) const;

    double bandPercent_;
    std::optional<Input> input_;
    std::unique_ptr<Comparison> comparison_;
};
