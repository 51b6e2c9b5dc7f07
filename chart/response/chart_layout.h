#pragma once

#include "chart/axis_ticks.h"
#include "chart/chart_spacing.h"
#include "chart/plot_mapping.h"
#include "chart/response/chart_content.h"
#include "chart/view_range.h"

#include <QFontMetricsF>
#include <QRectF>
#include <QSize>
#include <QStringList>

// Where everything goes for one size, font and view. Painting and the mouse
// both work from it, so a click maps to the data drawn under it.
struct ChartLayout {
    QSize size;
    QRectF plot;
    ViewRange view;
    AxisTicks xTicks;
    AxisTicks yTicks;
    // The title as painted: every line wider than the chart wrapped.
    QStringList titleLines;

    PlotMapping mapping() const { return {plot, view}; }
};

// For a device of `size` logical pixels at `pixelRatio` device pixels each.
ChartLayout layoutChart(QSize size, qreal pixelRatio, const QFontMetricsF& metrics, const ViewRange& view,
                        const ChartContent& content);
