#pragma once

#include "analysis/analysis.h"
#include "calc/characteristic_points.h"
#include "calc/point_series.h"

// The characteristic points of an analysed run on one of its curves: on the
// exact response at the plotted times (the analysis's exactAtPlotted) with
// the exact metrics, or on the Euler curve as plotted with the metrics of
// its every step. Each point is at its metric's time: a crossing at its
// level, the peak at its height, the settling time where the curve drawn
// through the plotted points passes it. The peak is a point only where the
// curve overshoots its final value before its last plotted point: a
// response still rising at the end has its largest value there, which is
// no peak. The steady state is there for a stable system whatever the
// curve.
CharacteristicPoints characteristicPoints(const Analysis& analysis, const PointSeries& response,
                                          CharacteristicPoints::Curve curve);
