#include "chart/response/characteristic_marks.h"

#include "calc/significant_text.h"
#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"
#include "input/words.h"

#include <QPolygonF>

namespace {

// Half a mark's width, in the chart's pixels.
constexpr double markRadius = 4.0;

QString word(const char* pattern, std::initializer_list<std::string_view> values)
{
    return QString::fromStdString(words::filled(pattern, values));
}

} // namespace

std::vector<MarkedCharacteristic> markedCharacteristics(const CharacteristicPoints& points, char separator)
{
    namespace colours = palette::characteristics;
    const auto number = [separator](double value) { return significantText(value, separator); };
    std::vector<MarkedCharacteristic> marks;
    const Mark rise{MarkShape::circle, colourOf(colours::rise)};
    if (points.riseStart)
        marks.push_back({rise, *points.riseStart, word(words::riseStartMark, {number(points.riseStart->t)})});
    if (points.riseEnd)
        marks.push_back({rise, *points.riseEnd, word(words::riseEndMark, {number(points.riseEnd->t)})});
    if (points.peak)
        marks.push_back({{MarkShape::triangle, colourOf(colours::peak)},
                         *points.peak,
                         word(words::peakMark, {number(points.peak->y), number(points.peak->t)})});
    if (points.settling)
        marks.push_back({{MarkShape::square, colourOf(colours::settling)},
                         *points.settling,
                         word(words::settlingMark, {number(points.settling->t)})});
    return marks;
}

QPen steadyStatePen(const QPainter& painter)
{
    return thinPen(painter, colourOf(palette::characteristics::steadyState), Qt::DashDotLine);
}

QString steadyStateLegend(double value, char separator)
{
    return word(words::finalValue, {significantText(value, separator)});
}

QString characteristicsHeading(const CharacteristicPoints& points)
{
    return QString::fromUtf8(points.curve == CharacteristicPoints::Curve::exact ? words::characteristicsOfExact
                                                                                : words::characteristicsOfEuler);
}

void paintMark(QPainter& painter, const Mark& mark, QPointF centre)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(thinPen(painter, mark.colour));
    painter.setBrush(mark.colour);
    const double r = markRadius;
    switch (mark.shape) {
    case MarkShape::circle:
        painter.drawEllipse(centre, r, r);
        break;
    case MarkShape::triangle:
        painter.drawPolygon(QPolygonF{centre + QPointF(0, -r), centre + QPointF(r, r * 0.8),
                                      centre + QPointF(-r, r * 0.8)});
        break;
    case MarkShape::square:
        painter.drawRect(QRectF(centre - QPointF(r, r) * 0.85, centre + QPointF(r, r) * 0.85));
        break;
    }
    painter.restore();
}

void paintCharacteristics(QPainter& painter, const CharacteristicPoints& points, char separator,
                          const PlotMapping& mapping, const QRectF& plot)
{
    if (points.steadyState) {
        const double y = mapping.toPixel(0, *points.steadyState).y();
        const DeviceLines lines(painter);
        painter.setPen(steadyStatePen(painter));
        painter.drawLine(lines.at(QPointF(plot.left(), y)), lines.at(QPointF(plot.right(), y)));
    }
    for (const MarkedCharacteristic& m : markedCharacteristics(points, separator))
        paintMark(painter, m.mark, mapping.toPixel(m.point.t, m.point.y));
}
