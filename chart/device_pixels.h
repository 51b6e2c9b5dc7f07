#pragma once

#include <QPainter>
#include <QPointF>
#include <QRectF>

#include <vector>

// Whether the painter draws onto pixels (an image, a window) rather than
// into a vector picture (svg, pdf), which is zoomed and printed at any
// resolution: only pixels call for coordinates on the device's pixel grid.
bool drawsPixels(const QPainter& painter);

// Lines as the painter's device can draw them. At a fractional device
// pixel ratio such as 1,5 a line one logical pixel wide would cover one
// device pixel here and two there: there a line is a whole number of device
// pixels wide, its logical width times the ratio rounded (at least one),
// and a horizontal or vertical line lies where it covers whole device
// pixels, the same ones wherever between them it falls. At a whole ratio
// lines of whole logical pixels cover whole device pixels as they are, and
// a vector picture has no pixels: both keep every width and place.
class DeviceLines {
public:
    explicit DeviceLines(const QPainter& painter);

    // The width, in logical pixels, to draw a line `logicalWidth` wide.
    double width(double logicalWidth = 1.0) const;

    // Where to put a point of a horizontal or vertical line, or the corners
    // of a rectangle's outline, `logicalWidth` wide.
    QPointF at(QPointF point, double logicalWidth = 1.0) const;
    QRectF at(const QRectF& rect, double logicalWidth = 1.0) const;

    // The stretch across such a line through `centre` that the device fills
    // for it, in logical pixels: for lines drawn as filled strips.
    struct Stretch {
        double from, to;
    };
    Stretch across(double centre, double logicalWidth = 1.0) const;

private:
    int devicePixels(double logicalWidth) const;
    double placed(double coordinate, double logicalWidth) const;

    double ratio_;
    bool fractional_;
};

// A curve as one polyline, which is what keeps thousands of points cheap.
// On pixels each point lies on the device's pixel grid (Qt's aliased raster
// leaves pixels out of a polyline whose segments are shorter than a pixel
// and start between pixels; from grid points every segment joins the next
// without a gap), and a point on the same pixel as the one before adds
// nothing. A vector picture gets every point as it is, so that zoomed or
// printed the curve is as smooth as the data.
class DevicePolyline {
public:
    explicit DevicePolyline(const QPainter& painter);

    void add(QPointF point);
    // Draws the points added since the last time, with the painter's pen.
    void draw(QPainter& painter);

private:
    bool onPixels_;
    double ratio_;
    std::vector<QPointF> points_;
};
