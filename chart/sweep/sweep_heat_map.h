#pragma once

#include "chart/sweep/sweep_data.h"
#include "chart/sweep/sweep_frame.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSize>

// Where the map's plot and colour bar go: each cell reaching halfway to its
// neighbours, the outer ones as far again beyond their values.
SweepFrame layoutSweepHeatMap(const SweepPicture& picture, const QFontMetricsF& metrics, QSize size,
                              qreal pixelRatio);

// The settling time over both swept values as coloured cells, the first
// axis across and the second upwards, with a colour bar for its scale;
// unsettled and failed cases in greys of their own. The picture must have
// two axes and a sample for each pair of their values.
void paintSweepHeatMap(QPainter& painter, const SweepPicture& picture, const SweepFrame& frame);
