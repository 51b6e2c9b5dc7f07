#pragma once

#include <QColor>

// The viridis colour map: dark blue-violet at 0 through teal and green to
// yellow at 1, evenly rising in lightness, so equal steps of the value look
// like equal steps of colour and the order survives grey-scale printing and
// the common colour-vision deficiencies. Fractions outside 0..1 are clamped.
QColor viridis(double fraction);
