#pragma once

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
