#pragma once

#include "chart/response/chart_content.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

// Whether the chart has a legend: it has one with a comparison curve or
// characteristic points.
bool hasLegend(const ChartContent& content);

// The legend's size with the font: a row for each curve and each
// characteristic point, a sample (a line or the point's mark) and its name,
// the figures it adds under a point's row, all under a heading that says
// which curve the points lie on, or why there are none.
QSizeF legendSize(const ChartContent& content, const QFontMetricsF& metrics);

// The legend in its box; the caller chooses where (chart_annotations.h).
void paintLegend(QPainter& painter, const ChartContent& content, const QRectF& box);
