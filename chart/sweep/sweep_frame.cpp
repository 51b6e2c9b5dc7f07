#include "chart/sweep/sweep_frame.h"

#include "chart/chart_furniture.h"
#include "chart/chart_spacing.h"
#include "chart/tick_fit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double legendSymbolWidth = 18.0;
constexpr double legendTextGap = 5.0;
constexpr double legendEntryGap = 20.0;

// Far wider than any title, so none is cut by its box.
constexpr double textBoxWidth = 1e5;

double symbolRoom(const LegendEntry& entry) { return entry.isNote() ? 0.0 : legendSymbolWidth + legendTextGap; }

double entryWidth(const QFontMetricsF& metrics, const LegendEntry& entry)
{
    return symbolRoom(entry) + metrics.horizontalAdvance(entry.text);
}

double lineWidth(const QFontMetricsF& metrics, const LegendLine& line)
{
    double width = 0.0;
    for (const LegendEntry& entry : line)
        width += entryWidth(metrics, entry);
    return width + legendEntryGap * std::max<double>(0.0, line.size() - 1.0);
}

// Entries side by side while they fit the width; an entry wider than the
// width alone, and a note and whatever follows it, start a line.
std::vector<LegendLine> legendLines(const std::vector<LegendEntry>& legend, const QFontMetricsF& metrics,
                                    double width)
{
    std::vector<LegendLine> lines;
    double used = 0.0;
    for (const LegendEntry& entry : legend) {
        const double needed = entryWidth(metrics, entry);
        if (lines.empty() || used + legendEntryGap + needed > width || entry.isNote() ||
            lines.back().back().isNote()) {
            lines.emplace_back();
            used = needed;
        } else {
            used += legendEntryGap + needed;
        }
        lines.back().push_back(entry);
    }
    return lines;
}

} // namespace

SweepFrame layoutSweepFrame(QSize size, qreal pixelRatio, const QFontMetricsF& metrics, const ViewRange& view,
                            char separator, const std::vector<LegendEntry>& legend, const RightRoom& rightRoom)
{
    using namespace chartSpacing;
    const double textHeight = metrics.height();
    std::vector<LegendLine> lines = legendLines(legend, metrics, size.width() - 2.0 * margin);
    // A picture without a legend keeps the line, so its plot matches the others'.
    const double legendHeight = std::max<double>(1.0, lines.size()) * metrics.lineSpacing();
    const double top = std::round(margin + legendHeight + margin);
    const double bottom =
        std::round(size.height() - margin - textHeight - labelGap - textHeight - labelGap - tickLength);
    const double plotHeight = std::max(1.0, bottom - top);
    const AxisTicks yTicks = verticalTicksThatFit(view.y, plotHeight, pixelRatio, metrics);

    const double yLabelWidth = widestTickLabel(yTicks, metrics, separator);
    const double left = std::round(margin + textHeight + 2.0 * labelGap + yLabelWidth + labelGap + tickLength);
    // What goes beside the plot never moves over it: where the picture is
    // too narrow, it goes beyond the right edge.
    const double end = std::max(std::round(size.width() - rightRoom(plotHeight)), left + 1.0 + lastXLabelRoom);
    const HorizontalAxis x = horizontalAxisThatFits(view.x, left, end, pixelRatio, metrics, separator);

    const QRectF plot(left, top, x.right - left, plotHeight);
    const PlotMapping mapping(plot, view);
    const QRectF labelArea = tickLabelArea(size);
    QRectF xLabelArea = labelArea;
    xLabelArea.setRight(std::min(labelArea.right(), end - labelClearance));
    return {size,
            plot,
            view,
            bottomTicksInside(x.ticks, mapping, plot.bottom(), xLabelArea, metrics, separator),
            sideTicksInside(yTicks, mapping, left, TickSide::Left, labelArea, metrics, separator),
            std::move(lines),
            end - plot.right(),
            QRectF(),
            AxisRange{},
            AxisTicks{}};
}

void paintSweepBackground(QPainter& painter, const SweepFrame& frame)
{
    using chartSpacing::margin;
    painter.fillRect(QRect(QPoint(0, 0), frame.size), colourOf(palette::background));
    const QFontMetricsF metrics = painter.fontMetrics();
    const double height = metrics.height();
    for (std::size_t i = 0; i < frame.legend.size(); ++i) {
        const LegendLine& line = frame.legend[i];
        const double top = margin + i * metrics.lineSpacing();
        const double width = lineWidth(metrics, line);
        const double centre = width <= frame.plot.width() ? frame.plot.center().x() : frame.size.width() / 2.0;
        double x = std::round(std::max(margin, centre - width / 2.0));
        for (const LegendEntry& entry : line) {
            if (!entry.isNote()) {
                painter.save();
                entry.paintSymbol(painter, QRectF(x, top, legendSymbolWidth, height));
                painter.restore();
            }
            x += symbolRoom(entry);
            const double textWidth = metrics.horizontalAdvance(entry.text);
            painter.setPen(colourOf(palette::text));
            painter.drawText(QRectF(x, top, textWidth + 1.0, height), Qt::AlignLeft | Qt::AlignVCenter, entry.text);
            x += textWidth + legendEntryGap;
        }
    }
}

void paintSweepAxes(QPainter& painter, const SweepFrame& frame, const QString& xTitle, const QString& yTitle,
                    char separator)
{
    using namespace chartSpacing;
    paintPlotFrame(painter, frame.plot, frame.mapping(), frame.xTicks, frame.yTicks, separator);

    const double textHeight = painter.fontMetrics().height();
    const double xTitleTop = frame.plot.bottom() + tickLength + labelGap + textHeight + labelGap;
    painter.setPen(colourOf(palette::text));
    painter.drawText(QRectF(frame.plot.center().x() - textBoxWidth / 2.0, xTitleTop, textBoxWidth, textHeight),
                     Qt::AlignHCenter | Qt::AlignTop, xTitle);
    paintUprightText(painter, QPointF(margin + textHeight / 2.0, frame.plot.center().y()), yTitle);
    paintBevel(painter, frame.size);
}

void paintUprightText(QPainter& painter, QPointF centre, const QString& text)
{
    const double textHeight = painter.fontMetrics().height();
    painter.save();
    painter.setPen(colourOf(palette::text));
    painter.translate(centre);
    painter.rotate(-90.0);
    painter.drawText(QRectF(-textBoxWidth / 2.0, -textHeight / 2.0, textBoxWidth, textHeight), Qt::AlignCenter, text);
    painter.restore();
}
