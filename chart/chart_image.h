#pragma once

#include "chart/chart_content.h"
#include "chart/view_range.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <functional>

// What paints a picture, given a painter with the form's font set and the
// font's metrics.
using Painting = std::function<void(QPainter& painter, const QFontMetricsF& metrics)>;

// Paints into the device, an image or a vector picture, with the form's
// font set. Needs a GUI application object for the fonts, but no widget.
void paintWithChartFont(QPaintDevice& device, const Painting& paint);

// An image of `size` device-independent pixels at the given pixel ratio,
// painted by `paint` with the form's font set; null when it cannot be had.
QImage paintedImage(QSize size, qreal pixelRatio, const Painting& paint);

// The chart's painting for a device of `size`, for paintWithChartFont; it
// refers to the content and the view.
Painting chartPainting(const ChartContent& content, const ViewRange& view, QSize size);

// The chart painted into an image of `size` device-independent pixels at
// the given pixel ratio, with the form's font.
QImage chartImage(const ChartContent& content, const ViewRange& view, QSize size, qreal pixelRatio = 1.0);
