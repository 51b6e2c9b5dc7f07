#pragma once

#include "chart/sweep_picture.h"

#include <QPainter>
#include <QSize>

// The settling time over both swept values as coloured cells, the first
// axis across and the second upwards, with a colour bar for its scale;
// unsettled and failed cases in greys of their own. The picture must have
// two axes and a sample for each pair of their values.
void paintSweepHeatMap(QPainter& painter, const SweepPicture& picture, QSize size);
