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

// The window's calculate command, which keeps what the chart's exact
// response and characteristic points need: the cells as the last completed
// run read them, and its analysis once it is asked for.
class LastCalculation {
public:
    // Runs the calculate command, analysed when `analyse`; throws
    // CalculationError, after which nothing is kept.
    void calculate(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator, bool analyse);

    // The last completed run's analysis: the run's own if it was analysed,
    // else that of the same run again, off the chart. None before a
    // calculation and after a failed one.
    const RunAnalysis* analysis();

private:
    struct Run {
        CellTexts cells;
        char separator;
    };

    std::optional<Run> run_;
    std::optional<RunAnalysis> analysis_;
};
