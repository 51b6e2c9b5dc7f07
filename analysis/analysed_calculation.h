#pragma once

#include <optional>

#include "analysis/analysis.h"
#include "calc/calculation_result.h"
#include "calc/chart_sink.h"
#include "calc/label_sink.h"
#include "calc/point_series.h"
#include "input/value_cells.h"

// The calculate command (calc/calculate.h) analysed as it runs, with a
// settling band of `bandPercent`. After a completed run `analysis` holds its
// analysis with the step advice and the exact response at each point of
// `plotted`, the response series as the chart keeps it (an empty one where
// nothing needs those values). A run that stops with a CalculationError
// leaves there what needs no completed run, then throws the error on. None
// without a system to analyse: a0 = 0, or cells that were never read.
void calculateAnalysed(ValueCells& cells, ChartSink& chart, LabelSink& label, char separator,
                       CalculationResult& result, double bandPercent, const PointSeries& plotted,
                       std::optional<Analysis>& analysis);
