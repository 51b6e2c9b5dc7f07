#pragma once

#include <QProxyStyle>

// The application's style, but with a grid's frame on its outer pixels at
// any device pixel ratio. Styles stroke the frame along the outer pixels'
// coordinates, which at a ratio of 1 puts it on those pixels; at a higher
// ratio the line is centred there instead, half of it falls outside and the
// grid's viewport covers the other half (at 1,5 the bottom edge vanished).
class GridFrameStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};
