#include "chart/device_pixels.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <algorithm>
#include <cmath>

bool drawsPixels(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    return engine && engine->type() == QPaintEngine::Raster;
}

DeviceLines::DeviceLines(const QPainter& painter)
    : ratio_(painter.device()->devicePixelRatioF()), fractional_(drawsPixels(painter) && ratio_ != std::round(ratio_))
{
}

int DeviceLines::devicePixels(double logicalWidth) const
{
    return std::max(1, static_cast<int>(std::lround(logicalWidth * ratio_)));
}

double DeviceLines::width(double logicalWidth) const
{
    return fractional_ ? devicePixels(logicalWidth) / ratio_ : logicalWidth;
}

// Qt's raster covers a device pixel whose centre lies in (c - n/2, c + n/2]
// across a line n device pixels wide centred at c: the line covers the n
// pixels up to the last one below c + n/2. Put in their middle, it covers
// the same ones with half a pixel to spare on either side, whatever
// rounding the coordinate meets on its way.
DeviceLines::Stretch DeviceLines::across(double centre, double logicalWidth) const
{
    if (!fractional_)
        return {centre - logicalWidth / 2.0, centre + logicalWidth / 2.0};
    const int n = devicePixels(logicalWidth);
    const double last = std::floor(centre * ratio_ + n / 2.0 - 0.5);
    return {(last + 1.0 - n) / ratio_, (last + 1.0) / ratio_};
}

double DeviceLines::placed(double coordinate, double logicalWidth) const
{
    if (!fractional_)
        return coordinate;
    const Stretch stretch = across(coordinate, logicalWidth);
    return (stretch.from + stretch.to) / 2.0;
}

QPointF DeviceLines::at(QPointF point, double logicalWidth) const
{
    return {placed(point.x(), logicalWidth), placed(point.y(), logicalWidth)};
}

QRectF DeviceLines::at(const QRectF& rect, double logicalWidth) const
{
    return QRectF(at(rect.topLeft(), logicalWidth), at(rect.bottomRight(), logicalWidth));
}

DevicePolyline::DevicePolyline(const QPainter& painter)
    : onPixels_(drawsPixels(painter)), ratio_(painter.device()->devicePixelRatioF())
{
}

void DevicePolyline::add(QPointF point)
{
    if (!onPixels_) {
        points_.push_back(point);
        return;
    }
    const QPointF onGrid = QPointF(std::round(point.x() * ratio_), std::round(point.y() * ratio_)) / ratio_;
    if (points_.size() < 2 || onGrid != points_.back())
        points_.push_back(onGrid);
}

void DevicePolyline::draw(QPainter& painter)
{
    if (points_.size() >= 2)
        painter.drawPolyline(points_.data(), static_cast<int>(points_.size()));
    points_.clear();
}
