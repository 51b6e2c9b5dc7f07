#pragma once

#include "chart/axis_ticks.h"
#include "chart/plot_mapping.h"
#include "chart/view_range.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

// The frame both sweep pictures share: a legend row on top, the plot with
// ticks on the bottom and left, an axis title under the x labels and one
// turned upright left of the y labels. Whatever a picture needs right of the
// plot (a colour bar) gets its room from rightRoom.
struct SweepFrame {
    QSize size;
    QRectF plot;
    ViewRange view;
    AxisTicks xTicks;
    AxisTicks yTicks;

    PlotMapping mapping() const { return {plot, view}; }
};

// How many pixels right of the plot a picture needs for a plot this high.
using RightRoom = std::function<double(double plotHeight)>;

// What the plot leaves free on its right at least: the last x label is
// centred on the right edge, and half of it sticks out.
double lastXLabelRoom();

SweepFrame layoutSweepFrame(QSize size, const QFontMetricsF& metrics, const ViewRange& view, char separator,
                            const RightRoom& rightRoom);

// What a legend entry shows beside its text, painted into the symbol's box.
struct LegendEntry {
    QString text;
    std::function<void(QPainter&, const QRectF& symbol)> paintSymbol;
};

// The white background and the legend row, centred over the plot.
void paintSweepBackground(QPainter& painter, const SweepFrame& frame, const std::vector<LegendEntry>& legend);

// The plot's frame, ticks with labels, both axis titles and the bevel.
void paintSweepAxes(QPainter& painter, const SweepFrame& frame, const QString& xTitle, const QString& yTitle,
                    char separator);

// Text turned to read upwards, centred on a point.
void paintUprightText(QPainter& painter, QPointF centre, const QString& text);
