#pragma once

#include "chart/response/chart_content.h"
#include "chart/response/chart_layout.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QStringList>
#include <optional>
#include <vector>

// A pinned point's tip as drawn: a small ring on the point and its values
// (point_values.h) in a box beside it.
struct PlacedTip {
    std::size_t index; // in the content's pinned points
    QPointF at;
    QRectF box;
    QStringList lines;
};

// The pinned points in view with their tips, each box beside its point
// inside the plot, on the first side (upper right, upper left, lower right,
// lower left) where it covers no mark, label, legend or earlier tip, else on
// the first side inside the plot.
std::vector<PlacedTip> placedTips(const ChartContent& content, const ChartLayout& layout, const QFontMetricsF& metrics);

// The pinned point whose ring or box is at the pixel, the one drawn last
// where they overlap.
std::optional<std::size_t> pinnedTipAt(const ChartContent& content, const ChartLayout& layout,
                                       const QFontMetricsF& metrics, QPointF pixel);

void paintPinnedTips(QPainter& painter, const std::vector<PlacedTip>& tips);
