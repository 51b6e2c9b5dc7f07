#include "app/grid_frame_style.h"

#include <QPainter>

void GridFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const
{
    if (element != PE_Frame || painter->device()->devicePixelRatioF() == 1.0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // Half a pixel inwards, a line along the outer coordinates lies on the
    // outer pixels as it does at a ratio of 1.
    painter->save();
    painter->translate(0.5, 0.5);
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    painter->restore();
}
