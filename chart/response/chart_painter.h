#pragma once

#include "chart/response/chart_content.h"
#include "chart/response/chart_layout.h"

#include <QPainter>
#include <QRect>

// Paints the whole chart into the layout's size with the painter's font:
// background, bevel, title, grid, series, the comparison curve and the
// characteristic points if there are, their legend, the pinned tips, axes
// and tick labels.
void paintChart(QPainter& painter, const ChartContent& content, const ChartLayout& layout);

// The dotted rectangle shown while dragging out a zoom.
void paintRubberBand(QPainter& painter, const QRect& band);
