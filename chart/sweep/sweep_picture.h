#pragma once

#include "chart/painting.h"
#include "chart/sweep/sweep_data.h"
#include "chart/sweep/sweep_frame.h"

#include <QImage>
#include <QSize>

// Paints the sweep into an image of `size` device-independent pixels: the
// settling time against the swept value for one axis, a heat map of it over
// both cells for two. Needs a GUI application object for the fonts, but no
// widget.
// Throws std::invalid_argument when the axes and samples do not fit
// together.
QImage sweepImage(const SweepPicture& picture, QSize size, qreal devicePixelRatio = 1);

// The same painting for any device of `size` (an SVG or PDF writer), for
// paintWithChartFont (chart/painting.h); it refers to the picture. Throws
// as sweepImage does.
Painting sweepPainting(const SweepPicture& picture, QSize size);

// Where sweepImage puts the plot and the colour bar, and the values they
// span: how a case finds its pixel.
SweepFrame sweepFrame(const SweepPicture& picture, QSize size, qreal devicePixelRatio = 1);
