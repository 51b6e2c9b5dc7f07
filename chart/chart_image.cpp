#include "chart/chart_image.h"

#include "chart/chart_layout.h"
#include "chart/chart_painter.h"
#include "chart/chart_font.h"

#include <QFontInfo>

void paintWithChartFont(QPaintDevice& device, const Painting& paint)
{
    QFont font = chartFont();
    // The family found rather than the one asked for: a vector picture names
    // it, and its viewer may not find the same substitute.
    font.setFamily(QFontInfo(font).family());
    QPainter painter(&device);
    painter.setFont(font);
    paint(painter, QFontMetricsF(font));
}

QImage paintedImage(QSize size, qreal pixelRatio, const Painting& paint)
{
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(pixelRatio);
    paintWithChartFont(image, paint);
    return image;
}

Painting chartPainting(const ChartContent& content, const ViewRange& view, QSize size)
{
    return [&content, &view, size](QPainter& painter, const QFontMetricsF& metrics) {
        paintChart(painter, content, layoutChart(size, metrics, view, content));
    };
}

QImage chartImage(const ChartContent& content, const ViewRange& view, QSize size, qreal pixelRatio)
{
    return paintedImage(size, pixelRatio, chartPainting(content, view, size));
}
