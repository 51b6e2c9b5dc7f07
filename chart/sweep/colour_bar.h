#pragma once

#include "chart/sweep/sweep_frame.h"
#include "chart/view_range.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>

// A colour bar right of a picture's plot: the colour map (colour_map.h)
// over a range of values, the highest on top, with ticks and labels on its
// right and an upright title beyond them.

// The pixels it takes beside a plot this high, right of the room for the
// last x label (a RightRoom of sweep_frame.h).
double colourBarRoom(const QFontMetricsF& metrics, const AxisRange& values, double plotHeight, qreal pixelRatio,
                     char separator);

// Puts the bar beside the frame's plot, as high as the plot, over `values`.
void placeColourBar(SweepFrame& frame, const AxisRange& values, const QFontMetricsF& metrics, qreal pixelRatio,
                    char separator);

void paintColourBar(QPainter& painter, const SweepFrame& frame, const QString& title, char separator);
