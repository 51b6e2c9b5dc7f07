#pragma once

#include "chart/response/chart_content.h"
#include "chart/response/chart_layout.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <optional>

// How near a pixel must be to a plotted point for the point to be read
// there, in device-independent pixels.
inline constexpr double pointReach = 8.0;

// The response's plotted point in view nearest to a pixel of the plot on the
// screen, if it is within reach.
std::optional<SeriesPoint> plottedPointNear(const ChartContent& content, const ChartLayout& layout, QPointF pixel);

// What the chart shows of a plotted point: its t and y, and the exact
// response at that t when the chart draws it, each with five significant
// digits and the chart's separator.
QStringList pointValueLines(const ChartContent& content, const SeriesPoint& point);

// The values of the point near a pixel, for the pointer's tooltip: the lines
// above. None off the plot or without a point within reach.
std::optional<QString> valuesNear(const ChartContent& content, const ChartLayout& layout, QPointF pixel);
