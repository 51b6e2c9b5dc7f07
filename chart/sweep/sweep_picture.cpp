/*
 * Checks that a sweep picture's axes and samples fit together, then sends it to the curve layout
 * and painter for one axis or the heat-map ones for two. sweepPainting checks once and returns a
 * painting that lays out the frame only when it runs, with the metrics it is handed and the pixel
 * ratio of the device it paints on. sweepImage paints that into an image, and sweepFrame runs the
 * same check and layout with the chart font without painting.
 */
#include "chart/sweep/sweep_picture.h"

#include "chart/chart_font.h"
#include "chart/painting.h"
#include "chart/sweep/sweep_curve.h"
#include "chart/sweep/sweep_heat_map.h"

#include <QPainter>
#include <stdexcept>

namespace {

// A picture that does not fit together is the caller's mistake; painting it
// would read past the samples.
void checkShape(const SweepPicture& picture)
{
    if (picture.axes.empty() || picture.axes.size() > 2)
        throw std::invalid_argument("a sweep picture has one or two axes");
    // The number of cases is the product of the axis lengths: axes of 3 and 4 values need 12
    // samples.
    std::size_t cases = 1;
    for (const SweepAxis& axis : picture.axes) {
        if (axis.values.size() < 2)
            throw std::invalid_argument("a swept cell needs at least two values");
        cases *= axis.values.size();
    }
    if (picture.samples.size() != cases)
        throw std::invalid_argument("a sweep picture needs one sample per case");
}

SweepFrame layoutFor(const SweepPicture& picture, const QFontMetricsF& metrics, QSize size, qreal pixelRatio)
{
    return picture.axes.size() == 1 ? layoutSweepCurve(picture, metrics, size, pixelRatio)
                                    : layoutSweepHeatMap(picture, metrics, size, pixelRatio);
}

} // namespace

Painting sweepPainting(const SweepPicture& picture, QSize size)
{
    checkShape(picture);
    // The picture is captured by reference, so it must outlive every call of the returned
    // painting.
    return [&picture, size](QPainter& painter, const QFontMetricsF& metrics) {
        // The layout is made inside the painting so it uses this device's pixel ratio, not one
        // fixed when the painting was made.
        const SweepFrame frame = layoutFor(picture, metrics, size, painter.device()->devicePixelRatioF());
        if (picture.axes.size() == 1)
            paintSweepCurve(painter, picture, frame);
        else
            paintSweepHeatMap(painter, picture, frame);
    };
}

QImage sweepImage(const SweepPicture& picture, QSize size, qreal devicePixelRatio)
{
    return paintedImage(size, devicePixelRatio, sweepPainting(picture, size));
}

SweepFrame sweepFrame(const SweepPicture& picture, QSize size, qreal devicePixelRatio)
{
    checkShape(picture);
    return layoutFor(picture, QFontMetricsF(chartFont()), size, devicePixelRatio);
}
