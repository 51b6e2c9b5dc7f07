#pragma once

#include "chart/response/characteristic_marks.h"
#include "chart/response/chart_content.h"
#include "chart/response/chart_layout.h"

#include <QFontMetricsF>
#include <QRectF>
#include <optional>
#include <vector>

// A characteristic point's mark on the plot, with its short label where one
// fits.
struct PlacedMark {
    Mark mark;
    QPointF centre;
    QString label;
    std::optional<QRectF> labelBox;
};

// Where the chart's additions lie for one layout and font. The marks of the
// points in view, drawn whole even at the plot's edge. The legend in the
// one of the plot's four corners whose box covers no mark, and of those the
// fewest plotted points (the lower right first); where every corner covers
// a mark, the fewest marks. Each mark's label beside it where one fits
// inside the plot clear of every other mark, label and the legend, on the
// side that covers the fewest plotted points.
struct ChartAnnotations {
    std::vector<PlacedMark> marks;
    std::optional<QRectF> legend;
};

ChartAnnotations annotateChart(const ChartContent& content, const ChartLayout& layout, const QFontMetricsF& metrics);
