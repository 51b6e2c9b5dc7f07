#include "chart/response/pinned_tips.h"

#include "chart/chart_furniture.h"
#include "chart/device_pixels.h"
#include "chart/response/point_values.h"

#include <algorithm>

namespace {

// The ring's radius, the room between the ring and the box, and between the
// box's edge and its text, in the chart's pixels.
constexpr double ringRadius = 3.0, offset = 6.0, padding = 3.0;

QRectF ringBox(QPointF at)
{
    const double reach = ringRadius + 1;
    return QRectF(at - QPointF(reach, reach), at + QPointF(reach, reach));
}

QRectF tipBox(QPointF at, QSizeF size, const QRectF& plot)
{
    double left = at.x() + offset;
    if (left + size.width() > plot.right())
        left = at.x() - offset - size.width();
    double top = at.y() - offset - size.height();
    if (top < plot.top())
        top = at.y() + offset;
    // A plot too small for it on either side keeps the box's corner in it.
    left = std::max(plot.left(), std::min(left, plot.right() - size.width()));
    top = std::max(plot.top(), std::min(top, plot.bottom() - size.height()));
    return {QPointF(left, top), size};
}

} // namespace

std::vector<PlacedTip> placedTips(const ChartContent& content, const ChartLayout& layout, const QFontMetricsF& metrics)
{
    std::vector<PlacedTip> tips;
    const PlotMapping mapping = layout.mapping();
    for (std::size_t i = 0; i < content.pinned.size(); ++i) {
        const SeriesPoint& point = content.pinned[i];
        const QPointF at = mapping.toPixel(point.x, point.y);
        if (!layout.plot.contains(at))
            continue;
        const QStringList lines = pointValueLines(content, point);
        double width = 0;
        for (const QString& line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        const QSizeF size(width + 2 * padding, double(lines.size()) * metrics.lineSpacing() + 2 * padding);
        tips.push_back({i, at, tipBox(at, size, layout.plot), lines});
    }
    return tips;
}

std::optional<std::size_t> pinnedTipAt(const ChartContent& content, const ChartLayout& layout,
                                       const QFontMetricsF& metrics, QPointF pixel)
{
    const std::vector<PlacedTip> tips = placedTips(content, layout, metrics);
    const auto hit = std::ranges::find_if(tips.rbegin(), tips.rend(), [&](const PlacedTip& tip) {
        return tip.box.contains(pixel) || ringBox(tip.at).contains(pixel);
    });
    return hit == tips.rend() ? std::nullopt : std::optional(hit->index);
}

void paintPinnedTips(QPainter& painter, const std::vector<PlacedTip>& tips)
{
    const double row = QFontMetricsF(painter.fontMetrics()).lineSpacing();
    const DeviceLines lines(painter);
    for (const PlacedTip& tip : tips) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(thinPen(painter, colourOf(palette::text)));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(tip.at, ringRadius, ringRadius);
        painter.restore();

        painter.setPen(thinPen(painter, colourOf(palette::legendFrame)));
        painter.setBrush(colourOf(palette::background));
        painter.drawRect(lines.at(tip.box));
        painter.setPen(colourOf(palette::text));
        for (qsizetype i = 0; i < tip.lines.size(); ++i)
            painter.drawText(QRectF(tip.box.left() + padding, tip.box.top() + padding + double(i) * row,
                                    tip.box.width() - padding, row),
                             Qt::AlignLeft | Qt::AlignVCenter, tip.lines[i]);
    }
}
