#pragma once

#include <QPainter>

// Whether the painter draws onto pixels (an image, a window) rather than
// into a vector picture (svg, pdf), which is zoomed and printed at any
// resolution: only pixels call for coordinates on the device's pixel grid.
bool drawsPixels(const QPainter& painter);
