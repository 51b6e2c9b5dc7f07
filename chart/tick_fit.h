#pragma once

#include "chart/axis_ticks.h"
#include "chart/view_range.h"

#include <QFontMetricsF>

// The densest 1-2-5 ticks whose labels keep clear of each other along an
// axis of `pixels` length: on a horizontal axis the labels stand side by
// side, on a vertical one they are stacked.
AxisTicks horizontalTicksThatFit(const AxisRange& range, double pixels, const QFontMetricsF& metrics,
                                 char separator);
AxisTicks verticalTicksThatFit(const AxisRange& range, double pixels, const QFontMetricsF& metrics);

// The width of the widest of the ticks' labels.
double widestTickLabel(const AxisTicks& ticks, const QFontMetricsF& metrics, char separator);
