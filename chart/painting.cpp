#include "chart/painting.h"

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
