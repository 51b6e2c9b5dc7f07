/*
 * Lays out and paints the frame both sweep pictures share. layoutSweepFrame works inwards: the
 * tick labels and x title beneath fix the plot's bottom, the caption and legend broken into lines
 * fix its top, the y ticks are chosen for the height between, and their widest label fixes the
 * left edge before the x axis is fitted up to the room the caller wants on the right. The returned
 * frame carries the broken lines, which paintSweepBackground lays out with the same widths and
 * gaps; its colour bar fields stay empty for a picture to fill in.
 */
#include "chart/sweep/sweep_frame.h"

#include "chart/chart_furniture.h"
#include "chart/chart_spacing.h"
#include "chart/tick_fit.h"
#include "input/words.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr double legendSymbolWidth = 18.0;
constexpr double legendTextGap = 5.0;
constexpr double legendEntryGap = 20.0;
constexpr double captionGap = 12.0;

// Far wider than any title, so none is cut by its box.
constexpr double textBoxWidth = 1e5;

double symbolRoom(const LegendEntry& entry) { return entry.isNote() ? 0.0 : legendSymbolWidth + legendTextGap; }

double entryWidth(const QFontMetricsF& metrics, const LegendEntry& entry)
{
    return symbolRoom(entry) + metrics.horizontalAdvance(entry.text);
}

template <typename Item, typename Width>
double lineWidth(const std::vector<Item>& line, double gap, Width widthOf)
{
    double width = 0.0;
    for (const Item& item : line)
        width += widthOf(item);
    // The gap count is worked out in double, so an empty line gets zero gaps rather than an
    // unsigned wrap.
    return width + gap * std::max<double>(0.0, line.size() - 1.0);
}

// Items side by side while they fit the width; an item wider than the
// width alone gets a line of its own, and so does one that must start a
// line after the one before it.
template <typename Item, typename Width, typename StartsLine>
std::vector<std::vector<Item>> brokenLines(const std::vector<Item>& items, double gap, double width, Width widthOf,
                                           StartsLine startsLine)
{
    std::vector<std::vector<Item>> lines;
    double used = 0.0;
    for (const Item& item : items) {
        const double needed = widthOf(item);
        // The first item always opens a line. With width 100 and gap 20, items 50, 40, 30 give
        // lines {50} and {40, 30}: 50 + 20 + 40 = 110 overflows, but 40 + 20 + 30 = 90 fits.
        if (lines.empty() || used + gap + needed > width || startsLine(lines.back().back(), item)) {
            lines.emplace_back();
            used = needed;
        } else {
            used += gap + needed;
        }
        lines.back().push_back(item);
    }
    return lines;
}

// Where a line of this width starts: centred over the plot where it fits
// above it, else over the picture, never left of the margin.
double lineStart(const SweepFrame& frame, double width)
{
    const double centre = width <= frame.plot.width() ? frame.plot.center().x() : frame.size.width() / 2.0;
    return std::round(std::max(chartSpacing::margin, centre - width / 2.0));
}

} // namespace

SweepFrame layoutSweepFrame(QSize size, qreal pixelRatio, const QFontMetricsF& metrics, const ViewRange& view,
                            char separator, const SweepTexts& texts, const RightRoom& rightRoom)
{
    using namespace chartSpacing;
    const double textHeight = metrics.height();
    const double lineRoom = size.width() - 2.0 * margin;
    std::vector<QString> captionItems;
    for (const std::string& item : texts.caption)
        captionItems.push_back(QString::fromStdString(item));
    std::vector<std::vector<QString>> captionLines = brokenLines(
        captionItems, captionGap, lineRoom, [&](const QString& text) { return metrics.horizontalAdvance(text); },
        [](const QString&, const QString&) { return false; });
    // A note, an entry without a symbol, stands on a line of its own.
    std::vector<LegendLine> lines = brokenLines(
        texts.legend, legendEntryGap, lineRoom, [&](const LegendEntry& entry) { return entryWidth(metrics, entry); },
        [](const LegendEntry& previous, const LegendEntry& entry) { return previous.isNote() || entry.isNote(); });
    // From the bottom margin up: the x title, a gap, the tick labels, a gap and the ticks;
    // paintSweepAxes retraces this to place the title.
    const double bottom =
        std::round(size.height() - margin - textHeight - labelGap - textHeight - labelGap - tickLength);
    // A picture without a legend keeps the line, so its plot matches the others'.
    const auto topBelow = [&](std::size_t captionLineCount) {
        // One line per caption line and legend line, with the legend counting at least one, plus a
        // margin above and below them all.
        const std::size_t headLines = captionLineCount + std::max<std::size_t>(1, lines.size());
        return std::round(margin + double(headLines) * metrics.lineSpacing() + margin);
    };
    // The caption gives way where the plot would get lower than its upright title.
    if (bottom - topBelow(captionLines.size()) < metrics.horizontalAdvance(texts.yTitle))
        captionLines.clear();
    const double top = topBelow(captionLines.size());
    // At least 1, so the ticks are fitted to a positive height even in a tiny picture.
    const double plotHeight = std::max(1.0, bottom - top);
    const AxisTicks yTicks = verticalTicksThatFit(view.y, plotHeight, pixelRatio, metrics);

    const double yLabelWidth = widestTickLabel(yTicks, metrics, separator);
    // From the left margin: the upright y title, two gaps, the y labels, a gap and the ticks; the
    // y ticks had to be chosen first for their widest label.
    const double left = std::round(margin + textHeight + 2.0 * labelGap + yLabelWidth + labelGap + tickLength);
    // What goes beside the plot never moves over it: where the picture is
    // too narrow, it goes beyond the right edge.
    const double end = std::max(std::round(size.width() - rightRoom(plotHeight)), left + 1.0 + lastXLabelRoom);
    // x.right, not end, becomes the plot's right edge; the difference is kept as xLabelRoom.
    const HorizontalAxis x = horizontalAxisThatFits(view.x, left, end, pixelRatio, metrics, separator);

    const QRectF plot(left, top, x.right - left, plotHeight);
    const PlotMapping mapping(plot, view);
    const QRectF labelArea = tickLabelArea(size);
    QRectF xLabelArea = labelArea;
    // X labels stay clear of the space beyond end that the caller fills beside the plot.
    xLabelArea.setRight(std::min(labelArea.right(), end - labelClearance));
    return {size,
            plot,
            view,
            bottomTicksInside(x.ticks, mapping, plot.bottom(), xLabelArea, metrics, separator),
            sideTicksInside(yTicks, mapping, left, TickSide::Left, labelArea, metrics, separator),
            texts.xTitle,
            texts.yTitle,
            std::move(captionLines),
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
    // The painter's font is measured here, so lines land where the layout left room only if it is
    // the font the layout measured with.
    const QFontMetricsF metrics = painter.fontMetrics();
    const double height = metrics.height();
    const auto textAt = [&](double x, double top, const QString& text) {
        const double textWidth = metrics.horizontalAdvance(text);
        painter.setPen(colourOf(palette::text));
        painter.drawText(QRectF(x, top, textWidth + 1.0, height), Qt::AlignLeft | Qt::AlignVCenter, text);
        return textWidth;
    };
    const auto textWidth = [&](const QString& text) { return metrics.horizontalAdvance(text); };
    double top = margin;
    for (const std::vector<QString>& line : frame.caption) {
        double x = lineStart(frame, lineWidth(line, captionGap, textWidth));
        for (const QString& item : line)
            x += textAt(x, top, item) + captionGap;
        top += metrics.lineSpacing();
    }
    for (const LegendLine& line : frame.legend) {
        double x = lineStart(frame, lineWidth(line, legendEntryGap,
                                              [&](const LegendEntry& entry) { return entryWidth(metrics, entry); }));
        for (const LegendEntry& entry : line) {
            if (!entry.isNote()) {
                // save and restore keep any pen, brush or transform a symbol sets from reaching
                // the text and the entries after it.
                painter.save();
                entry.paintSymbol(painter, QRectF(x, top, legendSymbolWidth, height));
                painter.restore();
            }
            x += symbolRoom(entry);
            x += textAt(x, top, entry.text) + legendEntryGap;
        }
        top += metrics.lineSpacing();
    }
}

QString axisTitle(const SweepAxis& axis)
{
    const std::string title = axis.seconds ? words::filled(words::inSeconds, {axis.cell}) : axis.cell;
    return QString::fromStdString(title);
}

void paintSweepAxes(QPainter& painter, const SweepFrame& frame, char separator)
{
    using namespace chartSpacing;
    paintPlotFrame(painter, frame.plot, frame.mapping(), frame.xTicks, frame.yTicks, separator);

    const double textHeight = painter.fontMetrics().height();
    // Retraces the layout's bottom: past the ticks, a gap, the tick labels' line and a gap.
    const double xTitleTop = frame.plot.bottom() + tickLength + labelGap + textHeight + labelGap;
    painter.setPen(colourOf(palette::text));
    painter.drawText(QRectF(frame.plot.center().x() - textBoxWidth / 2.0, xTitleTop, textBoxWidth, textHeight),
                     Qt::AlignHCenter | Qt::AlignTop, frame.xTitle);
    // Centred in the text-high strip left of the y labels that layoutSweepFrame reserved.
    paintUprightText(painter, QPointF(margin + textHeight / 2.0, frame.plot.center().y()), frame.yTitle);
    paintBevel(painter, frame.size);
}

void paintUprightText(QPainter& painter, QPointF centre, const QString& text)
{
    const double textHeight = painter.fontMetrics().height();
    painter.save();
    painter.setPen(colourOf(palette::text));
    painter.translate(centre);
    // Translating first makes the point the centre of the turn, and -90 degrees makes the text
    // read upwards; the box is centred on the origin, so the text centres on the point.
    painter.rotate(-90.0);
    painter.drawText(QRectF(-textBoxWidth / 2.0, -textHeight / 2.0, textBoxWidth, textHeight), Qt::AlignCenter, text);
    painter.restore();
}
