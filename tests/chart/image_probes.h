#pragma once

// Reading pictures back. Positions are in device-independent pixels; images
// may have a higher ratio.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <cmath>

namespace chart_test {

inline QPoint imagePixel(const QImage& image, QPointF logical)
{
    return (logical * image.devicePixelRatio()).toPoint();
}

// Whether the colour appears within radius logical pixels of a position:
// lines are one pixel wide, and where exactly a line lands on the pixel
// grid is the rasteriser's business.
inline bool hasColourNear(const QImage& image, QPointF logical, const QColor& colour, int radius = 2)
{
    const QPoint centre = imagePixel(image, logical);
    const int r = static_cast<int>(std::ceil(radius * image.devicePixelRatio()));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const QPoint p = centre + QPoint(dx, dy);
            if (image.valid(p) && image.pixelColor(p) == colour)
                return true;
        }
    return false;
}

inline int countColour(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour;
    return count;
}

// Whether a band `band` logical pixels wide just inside the one-pixel bevel
// is white on every side: nothing drawn comes that close to the edge.
inline bool whiteAlongTheEdges(const QImage& image, int band)
{
    const double ratio = image.devicePixelRatio();
    const int bevel = static_cast<int>(std::ceil(ratio));
    const int width = static_cast<int>(std::ceil(band * ratio));
    for (int y = bevel; y < image.height() - bevel; ++y)
        for (int x = bevel; x < image.width() - bevel; ++x) {
            const bool nearEdge = x < bevel + width || x >= image.width() - bevel - width || y < bevel + width ||
                                  y >= image.height() - bevel - width;
            if (nearEdge && image.pixelColor(x, y) != QColor(Qt::white))
                return false;
        }
    return true;
}

} // namespace chart_test
