#pragma once

#include "chart/axis_ticks.h"
#include "chart/plot_mapping.h"
#include "chart/tick_label_box.h"
#include "chart/view_range.h"

#include <QFontMetricsF>
#include <QRectF>

// The densest 1-2-5 ticks whose labels keep clear of each other along an
// axis of `pixels` length: on a horizontal axis the labels stand side by
// side, on a vertical one they are stacked. A tick within half a device
// pixel (at `pixelRatio` of them a pixel) beyond an end counts as inside.
AxisTicks horizontalTicksThatFit(const AxisRange& range, double pixels, double pixelRatio,
                                 const QFontMetricsF& metrics, char separator);
AxisTicks verticalTicksThatFit(const AxisRange& range, double pixels, double pixelRatio,
                               const QFontMetricsF& metrics);

// The width of the widest of the ticks' labels.
double widestTickLabel(const AxisTicks& ticks, const QFontMetricsF& metrics, char separator);

// A plot's right edge and its x ticks.
struct HorizontalAxis {
    double right;
    AxisTicks ticks;
};

// The x axis of a plot from `left` that may reach up to `end` with the room
// for its last label: the right edge keeps chartSpacing::lastXLabelRoom
// before `end`, and moves further left while the last label would come
// closer to `end` than the label clearance. The plot keeps at least a pixel.
HorizontalAxis horizontalAxisThatFits(const AxisRange& range, double left, double end, double pixelRatio,
                                      const QFontMetricsF& metrics, char separator);

// The ticks whose labels lie inside `area`, for a plot's bottom edge at
// `axisY` or a vertical edge at `x`: ticks at either end whose label leaves
// the area are left out, and all of them if one in between still does
// (only labels wider than the picture can).
AxisTicks bottomTicksInside(const AxisTicks& ticks, const PlotMapping& mapping, double axisY, const QRectF& area,
                            const QFontMetricsF& metrics, char separator);
AxisTicks sideTicksInside(const AxisTicks& ticks, const PlotMapping& mapping, double x, TickSide side,
                          const QRectF& area, const QFontMetricsF& metrics, char separator);
