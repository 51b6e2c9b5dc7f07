#include "chart/chart_image.h"

#include "chart/chart_layout.h"
#include "chart/chart_painter.h"
#include "chart/form_font.h"

QImage paintedImage(QSize size, qreal pixelRatio,
                    const std::function<void(QPainter& painter, const QFontMetricsF& metrics)>& paint)
{
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(pixelRatio);
    const QFont font = formFont();
    QPainter painter(&image);
    painter.setFont(font);
    paint(painter, QFontMetricsF(font));
    return image;
}

QImage chartImage(const ChartContent& content, const ViewRange& view, QSize size, qreal pixelRatio)
{
    return paintedImage(size, pixelRatio, [&](QPainter& painter, const QFontMetricsF& metrics) {
        paintChart(painter, content, layoutChart(size, metrics, view, content));
    });
}
