#pragma once

#include "chart/painting.h"
#include "chart/responses/responses_data.h"
#include "chart/sweep/sweep_frame.h"

#include <QImage>
#include <QSize>

// Paints many responses into one picture of `size` device-independent
// pixels, in the sweep pictures' frame: time across, the response upwards,
// every curve's points as the chart plots them. As few curves as the
// palette has distinguishable styles (chart/palette.h) take them in turn,
// each with a legend entry of its name; more are coloured along the colour
// map by their colour values, with a colour bar. An exact response is
// dashed, thin, in its curve's colour. The cases left out are told in a
// note under the legend. Needs a GUI application object for the fonts, but
// no widget.
QImage responsesImage(const ResponsesPicture& picture, QSize size, qreal devicePixelRatio = 1);

// The same painting for any device of `size` (an SVG or PDF writer), for
// paintWithChartFont (chart/painting.h); it refers to the picture.
Painting responsesPainting(const ResponsesPicture& picture, QSize size);

// Where responsesImage puts the plot, the legend and the colour bar.
SweepFrame responsesFrame(const ResponsesPicture& picture, QSize size, qreal devicePixelRatio = 1);

// Whether each curve has a style and a legend entry of its own, rather than
// a colour on the map.
bool eachResponseNamed(const ResponsesPicture& picture);
