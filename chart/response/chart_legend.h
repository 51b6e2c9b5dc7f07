#pragma once

#include "chart/response/chart_content.h"
#include "chart/response/chart_layout.h"

#include <QPainter>

// Whether the chart has a legend: it has one with a comparison curve or
// characteristic points.
bool hasLegend(const ChartContent& content);

// The legend: a row for each curve and each characteristic point, a sample
// (a line or the point's mark) and its name, under a heading that says
// which curve the points lie on; in a box in the plot's corner that hides
// the fewest response points, the lower right first.
void paintLegend(QPainter& painter, const ChartContent& content, const ChartLayout& layout);
