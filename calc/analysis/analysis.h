#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "calc/analysis/euler_stability.h"
#include "calc/analysis/poles.h"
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
    bool stable = false;
    EulerStability euler;
    // Both absent unless the system is stable with a final value other than 0.
    std::optional<StepMetrics> exactMetrics, eulerMetrics;
    std::optional<double> maxError, maxErrorRelative;
    std::optional<float> suggestedDt;
    std::vector<double> exactAtPlotted; // the exact response at each plotted response point's time
};

// Analyses the calculation whose steps it is handed: give it to calculate()
// as the step sink, then ask for the analysis once the calculation succeeded.
class AnalysisCollector : public StepSink {
public:
    explicit AnalysisCollector(double bandPercent);
    ~AnalysisCollector() override;

    void begin(const Coefficients& c, const SimulationParameters& p) override;
    void addStep(float t, float y) override;

    // The analysis of the run that plotted this response. None when a0 = 0:
    // there is no third-order system to analyse, which a successful
    // calculation allows only when it takes no step.
    std::optional<Analysis> analysis(const PointSeries& response) const;

private:
    class Comparison;
    double bandPercent_;
    std::optional<Input> input_;
    std::unique_ptr<Comparison> comparison_;
};
