#pragma once

#include "chart/response/chart_content.h"
#include "chart/response/chart_layout.h"

#include <QPointF>
#include <QString>
#include <optional>

// What the chart shows at a pixel of the plot, for the pointer's tooltip:
// t and y of the response's plotted point nearest to it on the screen, and
// the exact response at that t when the chart draws it, each with five
// significant digits and the chart's separator. None off the plot or
// without a point in view.
std::optional<QString> valuesNear(const ChartContent& content, const ChartLayout& layout, QPointF pixel);
