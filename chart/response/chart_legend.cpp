/*
 * Builds the legend's rows from the content and uses the same rows both to size the box and to
 * paint it, so legendSize and paintLegend agree when they get the same content and font. Each row
 * is a text with a sample kind: a pen line for the curves and the steady state, a mark for a
 * characteristic point, nothing for a heading or a note. Rows are one line spacing high, with half
 * a gap above the first and below the last.
 */
#include "chart/response/chart_legend.h"

#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"
#include "chart/response/characteristic_marks.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The sample line is 24 pixels long; gap pads the box's edges and separates a sample from its
// text.
constexpr double sampleLength = 24.0, gap = 6.0;

// What a row shows before its text. A heading starts at the box's edge;
// every other row's text starts after a sample's room, which a note leaves
// empty.
enum class Sample { heading, note, response, comparison, steadyState, mark };

struct LegendRow {
    QString text;
    Sample sample;
    std::optional<Mark> mark;

    // Every row except a heading starts its text at gap, sample and gap, 6 + 24 + 6 = 36 pixels
    // in, so notes line up with the point rows they follow.
    double textLeft() const { return sample == Sample::heading ? gap : 2 * gap + sampleLength; }
};

// Row order: response and comparison names, then the heading, the absence note if any, each
// point's row followed by its notes, and the steady state last; with neither a comparison nor
// points there are no rows.
std::vector<LegendRow> legendRows(const ChartContent& content)
{
    std::vector<LegendRow> rows;
    if (const std::optional<ComparisonCurve>& comparison = content.comparison) {
        rows.push_back({QString::fromStdString(comparison->responseName), Sample::response, std::nullopt});
        rows.push_back({QString::fromStdString(comparison->curveName), Sample::comparison, std::nullopt});
    }
    if (const std::optional<CharacteristicPoints>& points = content.characteristics) {
        rows.push_back({characteristicsHeading(*points), Sample::heading, std::nullopt});
        if (const std::optional<QString> absence = absenceLegend(*points))
            rows.push_back({*absence, Sample::note, std::nullopt});
        for (const MarkedCharacteristic& m : markedCharacteristics(*points, content.decimalSeparator)) {
            rows.push_back({m.legend, Sample::mark, m.mark});
            for (const QString& note : m.notes)
                rows.push_back({note, Sample::note, std::nullopt});
        }
        if (points->steadyState)
            rows.push_back(
                {steadyStateLegend(*points->steadyState, content.decimalSeparator), Sample::steadyState, std::nullopt});
    }
    return rows;
}

// Only curve and steady-state rows get a pen; for a mark row paintLegend draws the mark instead,
// and heading and note rows get no sample.
std::optional<QPen> linePen(const QPainter& painter, Sample sample)
{
    switch (sample) {
    case Sample::response:
        return thinPen(painter, colourOf(palette::seriesColours[series::response]));
    case Sample::comparison:
        return thinPen(painter, colourOf(palette::comparison), Qt::DashLine);
    case Sample::steadyState:
        return steadyStatePen(painter);
    default:
        return std::nullopt;
    }
}

} // namespace

bool hasLegend(const ChartContent& content)
{
    return content.comparison || content.characteristics;
}

QSizeF legendSize(const ChartContent& content, const QFontMetricsF& metrics)
{
    const std::vector<LegendRow> rows = legendRows(content);
    double width = 0;
    for (const LegendRow& row : rows)
        width = std::max(width, row.textLeft() + metrics.horizontalAdvance(row.text) + gap);
    // One line spacing per row plus one gap, split half above the first row and half below the
    // last.
    return {width, double(rows.size()) * metrics.lineSpacing() + gap};
}

void paintLegend(QPainter& painter, const ChartContent& content, const QRectF& box)
{
    const std::vector<LegendRow> rows = legendRows(content);
    // Row height comes from the painter's font, while legendSize took its caller's metrics; the
    // box fits the rows only when both are the same font.
    const double row = QFontMetricsF(painter.fontMetrics()).lineSpacing();

    painter.save();
    painter.setPen(thinPen(painter, colourOf(palette::legendFrame)));
    painter.setBrush(colourOf(palette::background));
    const DeviceLines lines(painter);
    painter.drawRect(lines.at(box));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const LegendRow& r = rows[i];
        // Row i's top is half a gap below the box's top plus i rows; its sample is drawn at the
        // row's vertical middle.
        const double y = box.top() + gap / 2 + double(i) * row;
        const double middle = y + row / 2;
        if (const std::optional<QPen> pen = linePen(painter, r.sample)) {
            painter.setPen(*pen);
            painter.drawLine(lines.at(QPointF(box.left() + gap, middle)),
                             lines.at(QPointF(box.left() + gap + sampleLength, middle)));
        } else if (r.mark) {
            paintMark(painter, *r.mark, QPointF(box.left() + gap + sampleLength / 2, middle));
        }
        painter.setPen(colourOf(palette::text));
        painter.drawText(QRectF(box.left() + r.textLeft(), y, box.width(), row), Qt::AlignLeft | Qt::AlignVCenter,
                         r.text);
    }
    // Restoring keeps this pen and brush from reaching later layers.
    painter.restore();
}
