/*
 * Computes the rectangles that tick labels take up, from the label's horizontal advance and the
 * font height, set off from the tick by the tick length and the label gap.
 */
#include "chart/tick_label_box.h"

#include "chart/chart_spacing.h"

QRectF bottomTickLabelBox(const QFontMetricsF& metrics, QPointF tick, const QString& label)
{
    using namespace chartSpacing;
    const double width = metrics.horizontalAdvance(label);
    // Half the width lies on either side of the tick, with the top below the tick and a gap.
    return QRectF(tick.x() - width / 2.0, tick.y() + tickLength + labelGap, width, metrics.height());
}

QRectF sideTickLabelBox(const QFontMetricsF& metrics, QPointF tick, TickSide side, const QString& label)
{
    using namespace chartSpacing;
    const double width = metrics.horizontalAdvance(label);
    const double height = metrics.height();
    const double top = tick.y() - height / 2.0;
    if (side == TickSide::Left)
        return QRectF(tick.x() - tickLength - labelGap - width, top, width, height);
    return QRectF(tick.x() + tickLength + labelGap, top, width, height);
}

QRectF tickLabelArea(QSize size)
{
    using chartSpacing::labelClearance;
    // The clearance comes off each side, so a width of 400 leaves 400 minus twice the clearance.
    return QRectF(labelClearance, labelClearance, size.width() - 2.0 * labelClearance,
                  size.height() - 2.0 * labelClearance);
}
