/*
 * Paints many response curves in one sweep-style frame. The view spans every finite point of all
 * curves. eachResponseNamed chooses between a palette style and legend entry per curve and a
 * colour-map pen per curve with a colour bar, and the layout, pens, legend and painting all ask
 * it, so they agree. layoutFor builds the frame, reserving room for the bar; the painting then
 * draws background, grid, curves, axes and bar in that order. The painting keeps a reference to
 * the picture, which must outlive it, and lays out again on every paint with that painter's pixel
 * ratio.
 */
#include "chart/responses/responses_picture.h"

#include "chart/chart_font.h"
#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"
#include "chart/sweep/colour_bar.h"
#include "chart/sweep/colour_map.h"
#include "input/words.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Wide enough for dashes and the palette's light colours to show.
constexpr double namedLineWidth = 2.0;
// Room above and below the data, as the chart has.
constexpr double yPadding = 0.03;

// Both ranges start at +inf to -inf, so the first finite point sets both ends, and empty() holds
// until one is seen.
struct Extent {
    AxisRange x{std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    AxisRange y = x;

    void include(const std::vector<ResponsePoint>& points)
    {
        // Points with an infinite or NaN t or y are skipped here and in paintCurve, so the axes
        // cover exactly what is drawn.
        for (const ResponsePoint& p : points)
            if (std::isfinite(p.t) && std::isfinite(p.y)) {
                x = {std::min(x.min, double(p.t)), std::max(x.max, double(p.t))};
                y = {std::min(y.min, double(p.y)), std::max(y.max, double(p.y))};
            }
    }
    bool empty() const { return x.min > x.max; }
};

// Every point of every curve, x from the earliest to the latest time (the
// longest run's end), y padded; 0..1 on both without points.
ViewRange viewOf(const ResponsesPicture& picture)
{
    Extent extent;
    for (const DrawnResponse& response : picture.responses) {
        extent.include(response.euler);
        extent.include(response.exact);
    }
    if (extent.empty())
        return ViewRange{};
    return {widenedIfFlat(extent.x), padded(widenedIfFlat(extent.y), yPadding)};
}

AxisRange colourValues(const ResponsesPicture& picture)
{
    // Called only where eachResponseNamed is false, that is with more responses than curve styles,
    // so at least one and both iterators can be dereferenced.
    const auto [low, high] = std::minmax_element(
        picture.responses.begin(), picture.responses.end(),
        [](const DrawnResponse& a, const DrawnResponse& b) { return a.colourValue < b.colourValue; });
    return widenedIfFlat({low->colourValue, high->colourValue});
}

bool anyExact(const ResponsesPicture& picture)
{
    return std::any_of(picture.responses.begin(), picture.responses.end(),
                       [](const DrawnResponse& r) { return !r.exact.empty(); });
}

QPen curvePen(const QPainter& painter, const QColor& colour, double width, Qt::PenStyle style)
{
    QPen pen(colour, DeviceLines(painter).width(width), style);
    // Flat caps end a line at its last point instead of running past it.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// The index-th of curves that each have a style of their own.
QPen namedPen(const QPainter& painter, std::size_t index)
{
    const palette::CurveStyle style = palette::curveStyle(index);
    return curvePen(painter, colourOf(style.colour), namedLineWidth, penStyleOf(style.dash));
}

// How each curve's Euler response is drawn.
std::vector<QPen> eulerPens(const QPainter& painter, const ResponsesPicture& picture)
{
    std::vector<QPen> pens;
    // Pen i is curve style i, the same index legendOf uses, so each sample matches its curve.
    if (eachResponseNamed(picture)) {
        for (std::size_t i = 0; i < picture.responses.size(); ++i)
            pens.push_back(namedPen(painter, i));
        return pens;
    }
    const AxisRange values = colourValues(picture);
    for (const DrawnResponse& response : picture.responses)
        pens.push_back(curvePen(painter, viridis((response.colourValue - values.min) / values.span()), 1.0,
                                Qt::SolidLine));
    return pens;
}

QPen exactPen(const QPainter& painter, const QColor& colour) { return curvePen(painter, colour, 1.0, Qt::DashLine); }

// A legend entry's sample: a line across the symbol's box.
LegendEntry lineEntry(const QString& text, std::function<QPen(const QPainter&)> pen)
{
    return {text, [pen](QPainter& painter, const QRectF& box) {
                // The pen is built when the sample is painted, so its width follows the painter's
                // device.
                const QPen linePen = pen(painter);
                painter.setPen(linePen);
                const DeviceLines lines(painter);
                const double y = std::round(box.center().y());
                painter.drawLine(lines.at(QPointF(box.left(), y), linePen.widthF()),
                                 lines.at(QPointF(box.right(), y), linePen.widthF()));
            }};
}

std::string leftOutNote(const LeftOutCases& leftOut)
{
    std::string parts;
    // Parts are joined with leftOutApart between them, with nothing before the first.
    const auto add = [&](const std::string& part) { parts += (parts.empty() ? "" : words::leftOutApart) + part; };
    if (leftOut.failed)
        add(words::filled(words::leftOutFailed, {std::to_string(leftOut.failed)}));
    if (leftOut.unstable)
        add(words::filled(words::leftOutUnstable, {std::to_string(leftOut.unstable)}));
    if (leftOut.beyondMost)
        add(words::filled(words::leftOutBeyondMost,
                          {std::to_string(maxDrawnResponses), std::to_string(leftOut.beyondMost)}));
    return words::filled(words::casesLeftOut, {parts});
}

std::vector<LegendEntry> legendOf(const ResponsesPicture& picture)
{
    std::vector<LegendEntry> legend;
    // Entries come in this order: a named curve each, one for exact responses, then the note,
    // which has no sample.
    if (eachResponseNamed(picture))
        for (std::size_t i = 0; i < picture.responses.size(); ++i)
            legend.push_back(lineEntry(QString::fromStdString(picture.responses[i].name),
                                       [i](const QPainter& painter) { return namedPen(painter, i); }));
    if (anyExact(picture))
        legend.push_back(lineEntry(QString::fromUtf8(words::exactCurve), [](const QPainter& painter) {
            return exactPen(painter, colourOf(palette::text));
        }));
    if (picture.leftOut.any())
        legend.push_back({QString::fromStdString(leftOutNote(picture.leftOut)), nullptr});
    return legend;
}

SweepFrame layoutFor(const ResponsesPicture& picture, const QFontMetricsF& metrics, QSize size, qreal pixelRatio)
{
    const bool colourBar = !eachResponseNamed(picture);
    // Called by the frame layout with a candidate plot height, because the bar's tick labels and
    // so its width depend on that height; zero where curves are named.
    const RightRoom rightRoom = [&](double plotHeight) {
        return colourBar ? colourBarRoom(metrics, colourValues(picture), plotHeight, pixelRatio, picture.separator)
                         : 0.0;
    };
    const SweepTexts texts{QString::fromUtf8(words::responseTimeAxis), QString::fromUtf8(words::responseValueAxis),
                           picture.caption, legendOf(picture)};
    SweepFrame frame = layoutSweepFrame(size, pixelRatio, metrics, viewOf(picture), picture.separator, texts, rightRoom);
    // Placed after layout, so the bar takes the final plot's height and position.
    if (colourBar)
        placeColourBar(frame, colourValues(picture), metrics, pixelRatio, picture.separator);
    return frame;
}

void paintCurve(QPainter& painter, const std::vector<ResponsePoint>& points, const PlotMapping& mapping)
{
    DevicePolyline line(painter);
    for (const ResponsePoint& p : points)
        if (std::isfinite(p.t) && std::isfinite(p.y))
            line.add(mapping.toPixel(p.t, p.y));
    line.draw(painter);
}

// The exact responses under all the Euler curves, as the chart has its one.
void paintResponses(QPainter& painter, const ResponsesPicture& picture, const SweepFrame& frame)
{
    // Clipped to the plot; all exact curves are drawn first so that every Euler curve lies over
    // them.
    painter.save();
    painter.setClipRect(frame.plot);
    const PlotMapping mapping = frame.mapping();
    const std::vector<QPen> pens = eulerPens(painter, picture);
    for (std::size_t i = 0; i < picture.responses.size(); ++i) {
        // Each exact curve takes its Euler pen's colour, dashed and one pixel wide.
        painter.setPen(exactPen(painter, pens[i].color()));
        paintCurve(painter, picture.responses[i].exact, mapping);
    }
    for (std::size_t i = 0; i < picture.responses.size(); ++i) {
        painter.setPen(pens[i]);
        paintCurve(painter, picture.responses[i].euler, mapping);
    }
    painter.restore();
}

} // namespace

// A count equal to the number of styles still names each curve.
bool eachResponseNamed(const ResponsesPicture& picture) { return picture.responses.size() <= palette::curveStyleCount; }

Painting responsesPainting(const ResponsesPicture& picture, QSize size)
{
    return [&picture, size](QPainter& painter, const QFontMetricsF& metrics) {
        const SweepFrame frame = layoutFor(picture, metrics, size, painter.device()->devicePixelRatioF());
        paintSweepBackground(painter, frame);
        paintGrid(painter, frame.plot, frame.mapping(), frame.xTicks, frame.yTicks);
        paintResponses(painter, picture, frame);
        paintSweepAxes(painter, frame, picture.separator);
        if (!eachResponseNamed(picture))
            paintColourBar(painter, frame, QString::fromStdString(picture.colourTitle), picture.separator);
    };
}

QImage responsesImage(const ResponsesPicture& picture, QSize size, qreal devicePixelRatio)
{
    return paintedImage(size, devicePixelRatio, responsesPainting(picture, size));
}

SweepFrame responsesFrame(const ResponsesPicture& picture, QSize size, qreal devicePixelRatio)
{
    return layoutFor(picture, QFontMetricsF(chartFont()), size, devicePixelRatio);
}
