#pragma once

#include "chart/axis_ticks.h"
#include "chart/sweep/sweep_data.h"
#include "chart/plot_mapping.h"
#include "chart/view_range.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <string>
#include <vector>

// What a legend entry shows beside its text, painted into the symbol's box.
// An entry without a symbol is a note: text alone, on a line of its own.
struct LegendEntry {
    QString text;
    std::function<void(QPainter&, const QRectF& symbol)> paintSymbol;

    bool isNote() const { return !paintSymbol; }
};
using LegendLine = std::vector<LegendEntry>;

// The words around a sweep picture's plot: the axis titles, the caption's
// items (SweepPicture::caption) and the legend's entries.
struct SweepTexts {
    QString xTitle, yTitle;
    std::vector<std::string> caption;
    std::vector<LegendEntry> legend;
};

// The frame both sweep pictures share: the caption and the legend on top,
// each in as many lines as the width needs, the plot with ticks on the
// bottom and left, an axis title under the x labels and one turned upright
// left of the y labels.
struct SweepFrame {
    QSize size;
    QRectF plot;
    ViewRange view;
    AxisTicks xTicks;
    AxisTicks yTicks;
    QString xTitle, yTitle;
    std::vector<std::vector<QString>> caption; // none where the plot would be too low for it
    std::vector<LegendLine> legend;
    // Right of the plot, kept for the last x label; whatever the picture
    // puts beside the plot comes after it.
    double xLabelRoom = 0.0;
    // Beside the plot, with the values it spans upwards and its ticks;
    // empty in a picture without one (colour_bar.h).
    QRectF colourBar;
    AxisRange colourBarValues;
    AxisTicks colourBarTicks;

    PlotMapping mapping() const { return {plot, view}; }
    PlotMapping colourBarMapping() const { return {colourBar, {{0.0, 1.0}, colourBarValues}}; }
};

// How many pixels a picture needs beside a plot this high, right of the
// room for the last x label.
using RightRoom = std::function<double(double plotHeight)>;

// For a picture of `size` logical pixels at `pixelRatio` device pixels each.
SweepFrame layoutSweepFrame(QSize size, qreal pixelRatio, const QFontMetricsF& metrics, const ViewRange& view,
                            char separator, const SweepTexts& texts, const RightRoom& rightRoom);

// The white background, the caption and the legend, each line centred over
// the plot.
void paintSweepBackground(QPainter& painter, const SweepFrame& frame);

// A swept cell's axis title: its name, and its unit where it has one.
QString axisTitle(const SweepAxis& axis);

// The plot's frame, ticks with labels, both axis titles and the bevel.
void paintSweepAxes(QPainter& painter, const SweepFrame& frame, char separator);

// Text turned to read upwards, centred on a point.
void paintUprightText(QPainter& painter, QPointF centre, const QString& text);
