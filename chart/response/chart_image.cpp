/*
 * Turns chart content and a view into a painting, and through it into an image.
 */
#include "chart/response/chart_image.h"

#include "chart/response/chart_layout.h"
#include "chart/response/chart_painter.h"

Painting chartPainting(const ChartContent& content, const ViewRange& view, QSize size)
{
    // Captures content and view by reference, so both must outlive every call; each call lays the
    // chart out afresh with the device's pixel ratio and the metrics it is given.
    return [&content, &view, size](QPainter& painter, const QFontMetricsF& metrics) {
        paintChart(painter, content, layoutChart(size, painter.device()->devicePixelRatioF(), metrics, view, content));
    };
}

QImage chartImage(const ChartContent& content, const ViewRange& view, QSize size, qreal pixelRatio)
{
    return paintedImage(size, pixelRatio, chartPainting(content, view, size));
}
