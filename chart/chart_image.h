#pragma once

#include "chart/chart_content.h"
#include "chart/view_range.h"

#include <QImage>
#include <QSize>

// The chart painted into an image of `size` device-independent pixels at
// the given pixel ratio, with the form's font. Needs a GUI application
// object for the fonts, but no widget.
QImage chartImage(const ChartContent& content, const ViewRange& view, QSize size, qreal pixelRatio = 1.0);
