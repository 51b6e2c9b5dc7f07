#pragma once

#include "analysis/analysis.h"
#include "calc/calculation_result.h"
#include "calc/chart_sink.h"
#include "calc/label_sink.h"
#include "calc/point_series.h"
#include "input/cell_texts.h"

#include <optional>

// A completed calculation's analysis, with the response it analysed.
struct RunAnalysis {
    Analysis analysis;
    PointSeries response;
};

// How far the window analyses a calculation: not at all, for the chart's
// exact response and characteristic points, or also with the step advice
// for the analysis window.
enum class Analysing { no, forChart, withAdvice };

// The window's calculate command, which keeps what the chart's exact
// response and characteristic points need: the cells as the last completed
// run read them, and its analysis once it is asked for; and what the
// analysis window shows.
class LastCalculation {
public:
    // Runs the calculate command, analysed as asked; throws
    // CalculationError, after which only the advised analysis's part that
    // needs no completed run is kept.
    void calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, Analysing analysing);

    // The last completed run's analysis: the run's own if it was analysed,
    // else that of the same run again, off the chart. None before a
    // calculation and after a failed one.
    const RunAnalysis* analysis();

    // The last calculation's analysis with the step advice, when it was
    // asked for: the whole of it after a completed run, the system's part
    // after an error; none without a system to analyse.
    const std::optional<Analysis>& advisedAnalysis() const { return advised_; }

private:
    struct Run {
        CellTexts cells;
        char separator;
    };

    std::optional<Run> run_;
    std::optional<RunAnalysis> analysis_;
    std::optional<Analysis> advised_;
};
