#include "chart/response/chart_layout.h"

#include "chart/response/title_wrap.h"
#include "chart/tick_fit.h"

#include <algorithm>
#include <cmath>

namespace {

// Room for y labels like this one even while the current ones are shorter,
// so the plot does not shift sideways while scrolling past zero.
const QString typicalWidestYLabel = QStringLiteral("-2,0000");

} // namespace

ChartLayout layoutChart(QSize size, qreal pixelRatio, const QFontMetricsF& metrics, const ViewRange& view,
                        const ChartContent& content)
{
    using namespace chartSpacing;
    const char separator = content.decimalSeparator;

    QStringList titleLines;
    const double titleWidth = std::max(0.0, size.width() - 2.0 * margin);
    for (const std::string& line : content.title)
        titleLines << wrappedTitleLine(QString::fromStdString(line), metrics, titleWidth);
    const double top = std::round(margin + titleLines.size() * metrics.lineSpacing() + margin);
    const double bottom = std::round(size.height() - margin - metrics.height() - labelGap - tickLength);
    const double plotHeight = std::max(1.0, bottom - top);
    const AxisTicks yTicks = verticalTicksThatFit(view.y, plotHeight, pixelRatio, metrics);

    const double yLabelWidth = std::max(widestTickLabel(yTicks, metrics, separator),
                                        metrics.horizontalAdvance(typicalWidestYLabel));
    const double left = std::round(margin + yLabelWidth + labelGap + tickLength);
    const HorizontalAxis x = horizontalAxisThatFits(view.x, left, size.width(), pixelRatio, metrics, separator);

    // Where the picture has no room for everything, what does not fit is
    // left out: no label is cut at the edge.
    const QRectF plot(left, top, x.right - left, plotHeight);
    const PlotMapping mapping(plot, view);
    const QRectF labelArea = tickLabelArea(size);
    return {size,
            plot,
            view,
            bottomTicksInside(x.ticks, mapping, plot.bottom(), labelArea, metrics, separator),
            sideTicksInside(yTicks, mapping, left, TickSide::Left, labelArea, metrics, separator),
            titleLines};
}
