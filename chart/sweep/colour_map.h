#pragma once

#include <QColor>
#include <QGradientStops>

// The viridis colour map: dark blue-violet at 0 through teal and green to
// yellow at 1, evenly rising in lightness, so equal steps of the value look
// like equal steps of colour and the order survives grey-scale printing and
// the common colour-vision deficiencies. Fractions outside 0..1 are clamped.
QColor viridis(double fraction);

// The same map as a gradient's stops from 0 to 1, for a vector picture:
// viridis is straight in RGB between them, as a gradient is.
QGradientStops viridisStops();
