/*
 * Feeds calculation output into the chart's content and schedules repaints, and works out
 * everything on screen from a layout computed afresh from size, font, view and content. The view
 * is manualView_ when set, else the auto-scaled extent of the series; clearing a series resets it
 * to auto-scale. Pinned points live in the content and change only through setPinned, which
 * repaints and emits pinnedTipsChanged.
 */
#include "chart/response/chart_widget.h"

#include "chart/chart_font.h"
#include "chart/response/auto_scale.h"
#include "chart/response/chart_image.h"
#include "chart/response/chart_painter.h"
#include "chart/response/chart_size.h"
#include "chart/response/pinned_tips.h"
#include "chart/response/point_values.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

ChartWidget::ChartWidget(QWidget* parent)
    : QWidget(parent)
{
    // currentLayout and paintEvent both measure with this font, so painting and hit testing agree.
    setFont(chartFont());
    // paintChart covers every pixel, so Qt need not clear first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The tooltip follows the pointer while it shows.
    setMouseTracking(true);
}

void ChartWidget::clearSeries(int index)
{
    content_.clearSeries(index);
    // The pinned points were this response's.
    if (index == series::response && !content_.pinned.empty())
        setPinned({});
    // A new calculation starts by clearing: show all of its result.
    manualView_.reset();
    update();
}

void ChartWidget::addPoint(int index, double x, double y)
{
    content_.addPoint(index, x, y);
    // update() only schedules; however many points arrive, Qt paints once.
    update();
}

void ChartWidget::setTitleLine(int line, const std::string& text)
{
    content_.setTitleLine(line, text);
    update();
}

void ChartWidget::setDecimalSeparator(char separator)
{
    content_.decimalSeparator = separator;
    update();
}

void ChartWidget::setComparison(std::optional<ComparisonCurve> curve)
{
    content_.comparison = std::move(curve);
    update();
}

void ChartWidget::setCharacteristics(std::optional<CharacteristicPoints> points)
{
    content_.characteristics = std::move(points);
    update();
}

void ChartWidget::clearPinnedTips()
{
    // Emits pinnedTipsChanged even when nothing was pinned.
    setPinned({});
}

void ChartWidget::setPinned(std::vector<SeriesPoint> points)
{
    content_.pinned = std::move(points);
    update();
    emit pinnedTipsChanged();
}

QStringList ChartWidget::titleLines() const
{
    QStringList lines;
    for (const std::string& line : content_.title)
        lines << QString::fromStdString(line);
    return lines;
}

ViewRange ChartWidget::viewRange() const
{
    // Auto-scale is recomputed from the series on each call, so it follows points as they arrive
    // until a zoom or scroll sets a manual view.
    return manualView_ ? *manualView_ : autoScaledView(content_.series);
}

PlotMapping ChartWidget::plotMapping() const
{
    return currentLayout().mapping();
}

QImage ChartWidget::renderToImage() const
{
    // Uses the widget's size and pixel ratio; chartImage paints no rubber band.
    return chartImage(content_, viewRange(), size(), devicePixelRatioF());
}

QSize ChartWidget::sizeHint() const
{
    return {chartWidth, chartHeight};
}

void ChartWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Set explicitly so the painted text matches the metrics currentLayout measured with.
    painter.setFont(font());
    paintChart(painter, content_, currentLayout());
    if (zoomDrag_)
        paintRubberBand(painter, QRect(zoomDrag_->start, zoomDrag_->end).normalized());
}

ChartLayout ChartWidget::currentLayout() const
{
    // Never cached, so the next paint and the next mouse hit test see the same layout after any
    // change of size, font, view or content.
    return layoutChart(size(), devicePixelRatioF(), QFontMetricsF(font()), viewRange(), content_);
}

void ChartWidget::setManualView(const std::optional<ViewRange>& view)
{
    manualView_ = view;
    update();
}

// A pinned tip under the pointer goes; else the point within reach is pinned.
void ChartWidget::pinOrUnpinAt(QPoint pos)
{
    const ChartLayout layout = currentLayout();
    // Works on a copy so a click that hits neither a tip nor a point changes nothing.
    std::vector<SeriesPoint> pinned = content_.pinned;
    // A tip under the pointer wins over a point near it; the tip's index is its place in pinned.
    if (const std::optional<std::size_t> tip = pinnedTipAt(content_, layout, QFontMetricsF(font()), QPointF(pos))) {
        pinned.erase(pinned.begin() + std::ptrdiff_t(*tip));
    } else if (const std::optional<SeriesPoint> point = plottedPointNear(content_, layout, QPointF(pos));
               point && std::ranges::find(pinned, *point) == pinned.end()) {
        pinned.push_back(*point);
    } else {
        return;
    }
    // Hides the tooltip so it does not stay over the tip just pinned or removed.
    QToolTip::hideText();
    setPinned(std::move(pinned));
}

void ChartWidget::showValuesAt(QPoint pos, QPoint globalPos)
{
    const std::optional<QString> values = valuesNear(content_, currentLayout(), QPointF(pos));
    // No tooltip during a zoom or scroll drag, even with a point near the pointer.
    if (values && !zoomDrag_ && !scrollDrag_)
        QToolTip::showText(globalPos, *values, this);
    else
        QToolTip::hideText();
}
