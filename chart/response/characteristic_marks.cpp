/*
 * Turns a response's characteristic points into what the chart draws of them. Each point that is
 * present gets a mark, a label, a mark text and notes. The file also gives the dash-dotted
 * steady-state line with its legend, the heading, and the reason when nothing is marked. Marks are
 * small filled shapes centred on a pixel, and markBox gives the area one covers, outline included.
 */
#include "chart/response/characteristic_marks.h"

#include "calc/significant_text.h"
#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"
#include "input/words.h"

#include <QPolygonF>

namespace {

// Half a mark's width, in the chart's pixels.
constexpr double markRadius = 4.0;

// Fills the pattern's placeholders with the values through words::filled and reads the result as
// UTF-8.
QString word(const char* pattern, std::initializer_list<std::string_view> values = {})
{
    return QString::fromStdString(words::filled(pattern, values));
}

} // namespace

std::vector<MarkedCharacteristic> markedCharacteristics(const CharacteristicPoints& points, char separator)
{
    namespace colours = palette::characteristics;
    // Every number in a mark text or note is written by significantText with the chart's decimal
    // separator.
    const auto number = [separator](double value) { return significantText(value, separator); };
    std::vector<MarkedCharacteristic> marks;
    // Rise start and rise end share one circle mark; the rise time, when known, becomes a note on
    // the end's mark only.
    const Mark rise{MarkShape::circle, colourOf(colours::rise)};
    if (points.riseStart)
        marks.push_back({rise, *points.riseStart, word(words::riseStartLabel),
                         word(words::riseStartMark, {number(points.riseStart->t)}), {}});
    if (points.riseEnd) {
        QStringList notes;
        if (points.riseTime)
            notes << word(words::riseTimeNote, {number(*points.riseTime)});
        marks.push_back({rise, *points.riseEnd, word(words::riseEndLabel),
                         word(words::riseEndMark, {number(points.riseEnd->t)}), notes});
    }
    // The peak's mark text holds both its value and its time, in that order; the overshoot, when
    // known, is its note.
    if (points.peak) {
        QStringList notes;
        if (points.overshoot)
            notes << word(words::overshootNote, {number(*points.overshoot)});
        marks.push_back({{MarkShape::triangle, colourOf(colours::peak)}, *points.peak, word(words::peakLabel),
                         word(words::peakMark, {number(points.peak->y), number(points.peak->t)}), notes});
    }
    if (points.settling)
        marks.push_back({{MarkShape::square, colourOf(colours::settling)}, *points.settling,
                         word(words::settlingLabel), word(words::settlingMark, {number(points.settling->t)}),
                         {word(words::settlingNote)}});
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

std::optional<QString> absenceLegend(const CharacteristicPoints& points)
{
    if (!points.absence)
        return std::nullopt;
    using Absence = CharacteristicPoints::Absence;
    const char* reason = nullptr;
    switch (*points.absence) {
    case Absence::unstable:
        reason = words::becauseUnstable;
        break;
    case Absence::marginal:
        reason = words::becauseMarginal;
        break;
    case Absence::finalValueZero:
        reason = words::becauseFinalValueZero;
        break;
    case Absence::notSettled:
        reason = words::becauseNotSettled;
        break;
    }
    return word(words::noCharacteristics, {reason});
}

QRectF markBox(QPointF centre)
{
    // The outline's pen reaches half a pixel further.
    const double reach = markRadius + 1;
    // For the radius of 4 the reach is 5, so the box is 10 by 10 pixels around the centre.
    return QRectF(centre - QPointF(reach, reach), centre + QPointF(reach, reach));
}

void paintMark(QPainter& painter, const Mark& mark, QPointF centre)
{
    // save and restore keep the antialiasing, pen and brush from carrying over into what the
    // caller paints next.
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
        // Apex r above the centre, base 0.8 r below it, so the triangle is 2r wide and 1.8r high,
        // 8 by 7.2 pixels for r = 4.
        painter.drawPolygon(QPolygonF{centre + QPointF(0, -r), centre + QPointF(r, r * 0.8),
                                      centre + QPointF(-r, r * 0.8)});
        break;
    case MarkShape::square:
        // Side 1.7 r, so 6.8 pixels for the radius of 4.
        painter.drawRect(QRectF(centre - QPointF(r, r) * 0.85, centre + QPointF(r, r) * 0.85));
        break;
    }
    painter.restore();
}

void paintSteadyState(QPainter& painter, const CharacteristicPoints& points, const PlotMapping& mapping,
                      const QRectF& plot)
{
    if (!points.steadyState)
        return;
    // Only y is needed, since the line runs across the plot's full width, so x is passed as 0.
    const double y = mapping.toPixel(0, *points.steadyState).y();
    const DeviceLines lines(painter);
    painter.setPen(steadyStatePen(painter));
    painter.drawLine(lines.at(QPointF(plot.left(), y)), lines.at(QPointF(plot.right(), y)));
}
