#pragma once

#include "chart/chart_content.h"
#include "chart/view_range.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <functional>

// An image of `size` device-independent pixels at the given pixel ratio,
// painted by `paint` with the form's font set; null when it cannot be had.
// Needs a GUI application object for the fonts, but no widget.
QImage paintedImage(QSize size, qreal pixelRatio,
                    const std::function<void(QPainter& painter, const QFontMetricsF& metrics)>& paint);

// The chart painted into an image of `size` device-independent pixels at
// the given pixel ratio, with the form's font.
QImage chartImage(const ChartContent& content, const ViewRange& view, QSize size, qreal pixelRatio = 1.0);
