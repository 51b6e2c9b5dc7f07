#include "chart/chart_image.h"

#include "chart/chart_layout.h"
#include "chart/chart_painter.h"
#include "chart/form_font.h"

#include <QFontMetricsF>
#include <QPainter>

QImage chartImage(const ChartContent& content, const ViewRange& view, QSize size, qreal pixelRatio)
{
    QImage image(size * pixelRatio, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(pixelRatio);
    const QFont font = formFont();
    QPainter painter(&image);
    painter.setFont(font);
    paintChart(painter, content, layoutChart(size, QFontMetricsF(font), view, content));
    return image;
}
