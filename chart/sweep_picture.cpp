/*
 * Returns a white image of the requested size; the picture itself is not drawn.
 */
#include "chart/sweep_picture.h"

QImage sweepImage(const SweepPicture&, QSize size, qreal devicePixelRatio)
{
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    return image;
}
