#include "chart/chart_layout.h"

#include "chart/tick_fit.h"
#include "chart/title_wrap.h"

#include <algorithm>
#include <cmath>

namespace {

// Room for y labels like this one even while the current ones are shorter,
// so the plot does not shift sideways while scrolling past zero.
const QString typicalWidestYLabel = QStringLiteral("-2,0000");

} // namespace

ChartLayout layoutChart(QSize size, const QFontMetricsF& metrics, const ViewRange& view,
                        const ChartContent& content)
{
    using namespace chartSpacing;
    const char separator = content.decimalSeparator;

    QStringList titleLines;
    for (const std::string& line : content.title)
        titleLines << wrappedTitleLine(QString::fromStdString(line), metrics, size.width() - 2.0 * margin);
    const double top = std::round(margin + titleLines.size() * metrics.lineSpacing() + margin);
    const double bottom = std::round(size.height() - margin - metrics.height() - labelGap - tickLength);
    const double plotHeight = std::max(1.0, bottom - top);
    const AxisTicks yTicks = verticalTicksThatFit(view.y, plotHeight, metrics);

    const double yLabelWidth = std::max(widestTickLabel(yTicks, metrics, separator),
                                        metrics.horizontalAdvance(typicalWidestYLabel));
    const double left = std::round(margin + yLabelWidth + labelGap + tickLength);
    // The last x label is centred on the right edge; half of it sticks out.
    const double right = std::round(size.width() - 3.0 * margin);
    const double plotWidth = std::max(1.0, right - left);
    const AxisTicks xTicks = horizontalTicksThatFit(view.x, plotWidth, metrics, separator);

    return {size, QRectF(left, top, plotWidth, plotHeight), view, xTicks, yTicks, titleLines};
}
