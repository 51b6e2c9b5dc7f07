#pragma once

#include "chart/axis_ticks.h"
#include "chart/device_pixels.h"
#include "chart/palette.h"
#include "chart/plot_mapping.h"
#include "chart/tick_label_box.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QSize>

// What every picture of the chart's family shares around its data: pens,
// the grid, the frame's bevel and the ticks with their labels.

inline QColor colourOf(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

Qt::PenStyle penStyleOf(palette::Dash dash);

// A pen one pixel wide, scaled with the painter like the text: as thick as
// the rest of the window at any device pixel ratio, in whole device pixels
// (DeviceLines). (A cosmetic pen would stay one device pixel, half as thick
// at a ratio of 2.)
QPen thinPen(const QPainter& painter, const QColor& colour, Qt::PenStyle style = Qt::SolidLine);

// The sunken edge around a picture of `size`, covering its outer pixels
// whole at any device pixel ratio.
void paintBevel(QPainter& painter, QSize size);

// Grid lines across the plot at every tick.
void paintGrid(QPainter& painter, const QRectF& plot, const PlotMapping& mapping, const AxisTicks& xTicks,
               const AxisTicks& yTicks);

// Ticks down from the plot's bottom edge, each with its label centred below.
void paintBottomTicks(QPainter& painter, const QRectF& plot, const PlotMapping& mapping, const AxisTicks& ticks,
                      char separator);

// Ticks out from a vertical edge at x, with their labels beside them: left
// of the edge right-aligned, right of it left-aligned.
void paintSideTicks(QPainter& painter, double x, TickSide side, const PlotMapping& mapping, const AxisTicks& ticks,
                    char separator);

// The plot's black frame with the x ticks below it and the y ticks left of it.
void paintPlotFrame(QPainter& painter, const QRectF& plot, const PlotMapping& mapping, const AxisTicks& xTicks,
                    const AxisTicks& yTicks, char separator);
