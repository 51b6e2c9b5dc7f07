#pragma once

#include "chart/painting.h"
#include "chart/response/chart_content.h"
#include "chart/view_range.h"

// The chart's painting for a device of `size`, for paintWithChartFont; it
// refers to the content and the view.
Painting chartPainting(const ChartContent& content, const ViewRange& view, QSize size);

// The chart painted into an image of `size` device-independent pixels at
// the given pixel ratio, with the form's font.
QImage chartImage(const ChartContent& content, const ViewRange& view, QSize size, qreal pixelRatio = 1.0);
